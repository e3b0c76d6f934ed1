#pragma once

#include <QAbstractNativeEventFilter>
#include <QStringList>

#include <optional>

// The types a drag from another X client offers, by their own names, as its XdndEnter
// message or its XdndTypeList carries them. Qt hands some over renamed (a browser's
// "text/x-moz-url" as "text/uri-list"), which hides who gave the data.
class X11DragTypes : public QAbstractNativeEventFilter
{
public:
    // Starts watching the program's X connection for drags; nothing where the platform
    // is not X11. Once is enough for the program's life; later calls do nothing.
    static void watch();
    // The types of the drag from another client that last entered a window of this
    // program; empty before any, or where the platform is not X11; nothing when its list
    // could not be read.
    static std::optional<QStringList> offered();

    bool nativeEventFilter(const QByteArray& eventType, void* message, long* result) override;

private:
    X11DragTypes() = default;

    std::optional<QStringList> types = QStringList();
};
