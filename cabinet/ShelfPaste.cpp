#include "ShelfPaste.h"

#include "DesktopOpener.h"
#include "MessageDialog.h"
#include "MyThumbnailView.h"
#include "PasteboardUrls.h"
#include "ShelfParts.h"
#include "ShelfStatusBar.h"
#include "VorendaGlobal.h"
#include "VorendaShelf.h"
#include "X11ClipboardTargets.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QMimeData>
#include <QPointer>
#include <QSet>
#include <QUrl>

#include <functional>

namespace {

// How long the clipboard's owner may think before a paste gives up on it.
constexpr int OwnerAnswerMs = 1000;
// The names of a cabinet's questions to the owner, one of each at a time.
const char* const PasteQuestion = "pasteQuestion";
const char* const EnableQuestion = "enablePasteQuestion";

// Asks the clipboard's owner for its targets on behalf of `shelf`; `answered` runs with
// the answer while the cabinet lives. A question of that name still open stays, or gives
// way to this one when `replace` is set.
using OwnerAnswer =
    std::function<void(VorendaShelf&, X11ClipboardTargets::Outcome, const QStringList&, const QByteArray&)>;

// `withLinks` asks a browser for all its links too (X11ClipboardTargets::browserLinks()).
void askOwner(VorendaShelf& shelf, const char* name, bool replace, bool withLinks, const OwnerAnswer& answered)
{
    if (auto* open = shelf.findChild<X11ClipboardTargets*>(QLatin1String(name), Qt::FindDirectChildrenOnly)) {
        if (!replace)
            return;
        delete open;
    }
    // The program's own data is at hand.
    if (!X11ClipboardTargets::hasOwnerToAsk()) {
        answered(shelf, X11ClipboardTargets::Listed, {}, {});
        return;
    }
    auto* question = new X11ClipboardTargets(&shelf);
    question->setObjectName(QLatin1String(name));
    VorendaShelf* const asker = &shelf;
    QObject::connect(question, &X11ClipboardTargets::finished, &shelf,
                     [asker, question, answered](X11ClipboardTargets::Outcome outcome, const QStringList& offered) {
                         question->deleteLater();
                         // Gone from the look-up at once: the answer may start the next question.
                         question->setObjectName(QString());
                         answered(*asker, outcome, offered, question->browserLinks());
                     });
    question->ask(OwnerAnswerMs, withLinks);
}

// Item records may carry long notes; links and text are far smaller.
constexpr int MAX_ITEM_BYTES = 16 * 1024 * 1024;

bool isLineList(const QString& format)
{
    return format == QLatin1String(MIME_URILIST) || format == QLatin1String(MIME_TEXTURL)
        || format == QLatin1String(MIME_TEXTURLNAME) || format == QLatin1String("text/plain");
}

// The links among `lines`: every line with text, but the comments of a URI list.
int linkLines(const QString& format, const QByteArray& lines)
{
    if (format == QLatin1String(MIME_TEXTURLNAME))
        return 0;
    const bool uriList = format == QLatin1String(MIME_URILIST);
    int links = 0;
    for (const QByteArray& line : lines.split('\n')) {
        const QByteArray text = line.trimmed();
        if (!text.isEmpty() && !(uriList && text.startsWith('#')))
            ++links;
    }
    return links;
}

} // namespace

ShelfPaste::ShelfPaste(VorendaShelf& shelf)
    : shelf(shelf)
{
}

std::unique_ptr<QMimeData> ShelfPaste::boundedCopy(const QMimeData* source, int* leftOut)
{
    if (leftOut)
        *leftOut = 0;
    if (!source)
        return nullptr;
    auto copy = std::make_unique<QMimeData>();
    const QString itemFormat = AbstractThumbnailView::clipboardMimeType();
    // Plain text is read as bytes: asking for text would turn a link list into text too.
    const QStringList formats{itemFormat,
                              QLatin1String(MIME_WEBURLSWITHTITLES),
                              QLatin1String(MIME_TEXTURL),
                              QLatin1String(MIME_TEXTURLNAME),
                              QLatin1String(MIME_MOZURL),
                              QLatin1String(MIME_NETSCAPEURL),
                              QLatin1String(MIME_URILIST),
                              QStringLiteral("text/plain")};
    for (const QString& format : formats) {
        if (!source->hasFormat(format))
            continue;
        QByteArray bytes = source->data(format);
        if (bytes.size() > (format == itemFormat ? MAX_ITEM_BYTES : MAX_LINK_BYTES)) {
            // A list of links keeps its lines up to the bound; the other formats say the
            // same in a form that cannot be cut.
            const int end = isLineList(format) ? bytes.lastIndexOf('\n', MAX_LINK_BYTES - 1) : -1;
            if (end < 0) {
                VorendaGlobal::addToLog(QStringLiteral("VorendaShelf: pasted \"%1\" data of %2 bytes ignored")
                                            .arg(format)
                                            .arg(bytes.size()));
                continue;
            }
            if (leftOut)
                *leftOut = qMax(*leftOut, linkLines(format, bytes.mid(end + 1)));
            VorendaGlobal::addToLog(QStringLiteral("VorendaShelf: pasted \"%1\" data of %2 bytes cut at %3 bytes")
                                        .arg(format)
                                        .arg(bytes.size())
                                        .arg(end + 1));
            bytes.truncate(end + 1);
        }
        copy->setData(format, bytes);
    }
    return copy;
}

ShelfPaste::LinkCount ShelfPaste::boundLinks(QMimeData& data, int maxLinks)
{
    LinkCount count;
    if (data.hasFormat(AbstractThumbnailView::clipboardMimeType()))
        return count;
    QList<QUrl> urls;
    QStringList names;
    int programLinks = 0;
    if (!getUrlsWithNames(&data, urls, names, {}, &programLinks))
        return count;
    count.kept = qMin(urls.size(), maxLinks);
    if (urls.size() <= maxLinks)
        return count;
    count.leftOut = urls.size() - maxLinks;
    count.programLinks = programLinks;
    // The first links alone, as a list of files and addresses with their names: what was
    // a file stays one, and a link to a program was left out already.
    QByteArray linkNames;
    for (int i = 0; i < maxLinks; ++i) {
        if (i > 0)
            linkNames += '\n';
        linkNames += names.value(i).replace(QLatin1Char('\n'), QLatin1Char(' ')).toUtf8();
    }
    data.clear();
    data.setUrls(urls.mid(0, maxLinks));
    data.setData(QLatin1String(MIME_TEXTURLNAME), linkNames);
    return count;
}

bool ShelfPaste::addLinkForText(QMimeData& data)
{
    // A browser's text is its link again, which the view reads from the link itself.
    if (!data.hasText() || data.hasUrls() || data.hasFormat(QLatin1String(MIME_WEBURLSWITHTITLES))
        || data.hasFormat(QLatin1String(MIME_TEXTURL)) || data.hasFormat(QLatin1String(MIME_MOZURL))
        || data.hasFormat(QLatin1String(MIME_NETSCAPEURL)))
        return false;
    // What a terminal or `echo` copies ends in a line feed.
    const QString text = data.text().trimmed();
    if (text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\t')) || text.contains(QLatin1Char('\n')))
        return false;
    QUrl url = QUrl::fromEncoded(text.toLatin1());
    // A relative text would name a file in whatever folder the program runs in.
    const QString path = QDir::isAbsolutePath(text) ? text : DesktopOpener::localFilePath(url);
    if (!path.isEmpty() && QFileInfo::exists(path)) {
        // What a text says is never run: a program is added from the file manager.
        if (DesktopOpener::isProgramFile(path)) {
            VorendaGlobal::addToLog(QStringLiteral("VorendaShelf: Pasted text names a program, not added: %1").arg(text));
            return true;
        }
        data.setUrls({QUrl::fromLocalFile(path)});
        return false;
    }
    const bool web = !url.isEmpty() && url.isValid()
        && (text.contains(QLatin1String("www.")) || text.contains(QLatin1Char('/')) || text.contains(QLatin1Char('.')));
    if (!web)
        return false;
    // A bare host name is a web address.
    if (url.scheme().isEmpty())
        url = QUrl::fromUserInput(text);
    if (!url.isValid())
        return false;
    data.setData(QLatin1String(MIME_TEXTURL), url.toEncoded() + '\n');
    // The view pastes from the link list.
    data.setUrls({url});
    return false;
}

bool ShelfPaste::acceptsUrl(const QUrl& url)
{
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("file") || scheme == QLatin1String("http") || scheme == QLatin1String("https")
        || scheme == QLatin1String("ftp") || scheme == QLatin1String("mailto");
}

void ShelfPaste::paste()
{
    if (shelf.kiosk)
        return;
    // Asked first, and without waiting: the owner's own names tell a browser's links from
    // a file manager's files, and an owner that gives no answer would freeze the window
    // while Qt waited for its data.
    askOwner(shelf, PasteQuestion, false, true,
             [](VorendaShelf& asker, X11ClipboardTargets::Outcome outcome, const QStringList& offered,
                const QByteArray& browserLinks) {
                 // Locked while the owner was asked.
                 if (asker.kiosk)
                     return;
                 if (outcome == X11ClipboardTargets::Silent) {
                     VorendaGlobal::addToLog(
                         QStringLiteral("VorendaShelf: the clipboard's owner did not answer, nothing pasted"));
                     ShelfStatusBar(asker).showMessage(VorendaShelf::tr(
                         "Nothing was pasted: the program that holds the clipboard does not answer."));
                     return;
                 }
                 ShelfPaste(asker).pasteOffered(
                     outcome == X11ClipboardTargets::Listed ? offered : unknownOwnerFormats(), browserLinks);
             });
}

void ShelfPaste::pasteOffered(const QStringList& formats, const QByteArray& browserLinks)
{
    int cut = 0;
    const std::unique_ptr<QMimeData> data =
        boundedCopy(QApplication::clipboard()->mimeData(QClipboard::Clipboard), &cut);
    if (!data)
        return;
    // Every link the browser gave, where Qt handed over the first alone: the ones that
    // name programs are told as a drop tells them.
    if (!browserLinks.isEmpty() && isBrowserOffer(formats) && !data->hasFormat(QLatin1String(MIME_MOZURL)))
        data->setData(QLatin1String(MIME_MOZURL), browserLinks);
    restoreBrowserLinks(*data, formats);
    const bool namesProgram = addLinkForText(*data);
    const LinkCount links = boundLinks(*data, MAX_PASTED_LINKS);
    if (cut + links.leftOut > 0) {
        const QLocale locale;
        const QPointer<VorendaShelf> alive(&shelf);
        shelf.dialogOpen = true;
        MessageDialog().exec(&shelf,
                             VorendaShelf::tr("Only the first %1 links were pasted. Left out: %2.")
                                 .arg(locale.toString(links.kept), locale.toString(cut + links.leftOut)),
                             MessageDialog::Information, MessageDialog::OkButton);
        if (!alive)
            return;
        shelf.dialogOpen = false;
    }
    // The links to programs taken out here are told with those the view leaves out,
    // after what the paste adds.
    const QString itemFormat = AbstractThumbnailView::clipboardMimeType();
    const QByteArray items = data->data(itemFormat);
    const QList<AbstractThumbnailItem*> listBefore = items.isEmpty() ? QList<AbstractThumbnailItem*>()
                                                                      : shelf.view->getAllItems();
    const QSet<AbstractThumbnailItem*> before(listBefore.cbegin(), listBefore.cend());
    const QPointer<VorendaShelf> alive(&shelf);
    shelf.view->paste(data.get(), (namesProgram ? 1 : 0) + links.programLinks);
    // Items cut from a cabinet are saved here before that cabinet lets go of them.
    if (!alive || items.isEmpty())
        return;
    QList<AbstractThumbnailItem*> pasted;
    for (AbstractThumbnailItem* item : shelf.view->getAllItems()) {
        if (!before.contains(item))
            pasted << item;
    }
    // Also when it added none: items the cabinet held already are where the paste puts
    // them, and leave the cabinet they were cut from all the same.
    ShelfParts::of(shelf).dataFile.itemsPasted(items, pasted);
}

void ShelfPaste::clipboardChanged(QClipboard::Mode mode)
{
    // The selection changes with every text the user marks anywhere; reading it each
    // time would fetch data from other programs for nothing.
    if (mode != QClipboard::Clipboard || !shelf.pasteAction)
        return;
    // Qt reads the list of a new owner at the first look, waiting for it: only an owner
    // that answered is looked at. A silent one leaves Paste off until the next change.
    // Meanwhile Paste is on, so that a paste pressed at once is not lost: it asks again.
    if (X11ClipboardTargets::hasOwnerToAsk())
        shelf.pasteAction->setEnabled(true);
    askOwner(shelf, EnableQuestion, true, false,
             [](VorendaShelf& asker, X11ClipboardTargets::Outcome outcome, const QStringList&, const QByteArray&) {
                 if (asker.pasteAction)
                     asker.pasteAction->setEnabled(outcome != X11ClipboardTargets::Silent && asker.view->canPaste());
             });
}

// ---- The cabinet's entry points

void VorendaShelf::onClipboardChanged(QClipboard::Mode mode)
{
    ShelfPaste(*this).clipboardChanged(mode);
}

void VorendaShelf::onPaste()
{
    ShelfPaste(*this).paste();
}

void VorendaShelf::onAcceptDropUrl(const QUrl& url, const QString&, bool* accept)
{
    if (accept)
        *accept = !kiosk && ShelfPaste::acceptsUrl(url);
}
