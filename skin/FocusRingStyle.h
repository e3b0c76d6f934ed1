#pragma once

#include <QProxyStyle>

// The application's style with a focus that can be seen: a push button that has the
// keyboard focus wears a ring inside its frame in the desktop's selection colour, so a
// focused button is told from the default one, whose frame the style already marks.
class FocusRingStyle : public QProxyStyle
{
    Q_OBJECT

public:
    // Puts the style over the one the application uses now.
    static void install();

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;

private:
    using QProxyStyle::QProxyStyle;
};
