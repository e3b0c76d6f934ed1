#pragma once

#include "PreferencesWidget.h"
#include "QuestionDriver.h"
#include "StoreCopyFixtures.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

// The panel's "Change Store Folder..." as the user runs it: the folder chooser answered
// with `folder`, the copy (when one starts) waited for, then every message box answered
// with OK, a question by its button `answer` (its access letter aside). Returns the texts of those messages;
// `chooserShown` says whether the chooser came up at all.
inline QStringList changeStoreFolderTo(PreferencesWidget* panel, const QString& folder, bool* chooserShown,
                                       const QString& answer = QStringLiteral("Use That Store"))
{
    const QFileInfo chosen(folder);
    QuestionDriver chooser(QuestionDriver::visible<QFileDialog>(), [chosen](QWidget* window) {
        auto* dialog = static_cast<QFileDialog*>(window);
        dialog->setDirectory(chosen.absolutePath());
        dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(chosen.fileName());
        static_cast<QDialog*>(dialog)->accept();
    });
    QStringList messages;
    QTimer answers;
    QObject::connect(&answers, &QTimer::timeout, [&messages, &answer] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(window);
            if (!box || !box->isVisible())
                continue;
            QAbstractButton* pressed = box->button(QMessageBox::Ok);
            for (QAbstractButton* button : box->buttons()) {
                if (!pressed && QString(button->text()).remove(QLatin1Char('&')) == answer)
                    pressed = button;
            }
            if (pressed) {
                messages << box->text();
                pressed->click();
            }
        }
    });
    answers.start(10);
    panel->onChangeStoreFolder();
    if (panel->isCopyingStoreFolder()) {
        QEventLoop copying;
        QObject::connect(panel, &PreferencesWidget::storeFolderCopyEnded, &copying, &QEventLoop::quit);
        copying.exec();
    }
    if (chooserShown)
        *chooserShown = chooser.ran();
    return messages;
}
