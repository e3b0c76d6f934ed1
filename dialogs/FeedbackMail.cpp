/*
 * Builds a mailto: URL with a translated subject and a body that ends in a signature line carrying
 * the program's version, then opens it through the desktop's mail handler. When nothing takes the
 * URL, the failure is logged and the user is shown where to write.
 */
#include "FeedbackMail.h"

#include "MessageDialog.h"
#include "VersionChecker.h"
#include "VorendaGlobal.h"

#include <QDesktopServices>

namespace {

const char* const Recipient = "support@vorenda.org";

QByteArray encoded(const QString& text)
{
    return QUrl::toPercentEncoding(text);
}

} // namespace

QUrl FeedbackMail::address()
{
    const QString version = VersionChecker::versionText(VorendaGlobal::MAJOR_VER, VorendaGlobal::MINOR_VER);
    const QString body = QStringLiteral("\n\n--\n") + tr("Vorenda %1").arg(version);
    // Only the subject and body are percent-encoded; the recipient and the query keys go in as
    // they stand.
    return QUrl::fromEncoded(QByteArray("mailto:") + Recipient + "?subject=" + encoded(tr("Customer Feedback"))
                             + "&body=" + encoded(body));
}

void FeedbackMail::send(QWidget* window)
{
    if (QDesktopServices::openUrl(address()))
        return;
    VorendaGlobal::addToLog(QStringLiteral("FeedbackMail: no mail program opened the feedback mail"));
    MessageDialog().exec(window,
                         tr("No mail program could be opened. Please write to %1.").arg(QLatin1String(Recipient)),
                         MessageDialog::Information, MessageDialog::OkButton);
}
