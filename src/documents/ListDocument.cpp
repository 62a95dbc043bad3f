// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ListDocument.h"

#include "common/FileError.h"
#include "common/FileNames.h"
#include "common/ReplacingFile.h"
#include "common/TextFile.h"
#include "views/Renderings.h"

#include <QFileInfo>
#include <QHashFunctions>
#include <QStringDecoder>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <exception>
#include <new>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ListDocument {

namespace {

const QString kExtensions[] = {QStringLiteral(".mpl"), QStringLiteral(".mpl2"), QStringLiteral(".mpl3")};

// Whether HTML line i is where an entry block holds its name: three lines
// after the row start, right after the cell or the link that opens the name.
// A number line ("2."), a detail text or a line of the page head can read
// like a name, but is none.
bool isNameLine(const LineList& html, qsizetype i)
{
    if (i < 3 || !(html.view(i - 3) == QLatin1String("<tr><td align=\"right\">")))
        return false;
    const LineList::View open = html.view(i - 1);
    return open == QLatin1String("</td><td>") || open.startsWith(QLatin1String("</td><td><a href=\""));
}

// A refusal's reason in the language of whoever reads it.
QString inLanguage(Language language, const QString& german, const QString& english)
{
    return language == Language::German ? german : english;
}

// Why a byte makes the file no text file of ours. Text is Windows-1252,
// where every byte but the control characters stands for a character, or
// UTF-8 after its mark; of the control characters only tab and the line ends
// occur in a list's lines. line: the line as an editor counts it (CR LF, CR
// or LF end one).
QString whyNoText(unsigned char control, qsizetype line, Language language)
{
    if (control == 0)
        return inLanguage(language, QStringLiteral("keine Textdatei: Zeile %1 enthält ein NUL-Byte"),
                          QStringLiteral("not a text file: line %1 holds a NUL byte"))
            .arg(line);
    return inLanguage(language, QStringLiteral("keine Textdatei: Zeile %1 enthält das Steuerzeichen 0x%2"),
                      QStringLiteral("not a text file: line %1 holds the control character 0x%2"))
        .arg(line)
        .arg(control, 2, 16, QLatin1Char('0'));
}

QString whyNoUtf8(Language language)
{
    return inLanguage(language, QStringLiteral("keine Textdatei: nach der UTF-8-Marke steht kein gültiges UTF-8"),
                      QStringLiteral("not a text file: what follows the UTF-8 mark is no valid UTF-8"));
}

// The lines of a document's file, read in one pass: a piece of the bytes at
// a time, each line put straight into the list's blocks (Latin-1 bytes as
// they are), so that neither the file's bytes nor its whole text stand
// beside its lines. The
// bytes are checked on the way: a control character other than tab and the
// line ends, or a file after the UTF-8 mark that is no UTF-8, is refused.
class DocumentLines {
public:
    // fileSize: what the file holds, as told before reading it; the lines
    // are made room for by the first piece's share of them.
    DocumentLines(const QString& path, Language language, qint64 fileSize)
        : path_(path), language_(language), fileSize_(fileSize)
    {
    }

    void take(QByteArrayView piece)
    {
        const char* p = piece.data();
        const qsizetype n = piece.size();
        const bool first = !started_;
        qsizetype i = 0;
        if (first) {
            started_ = true;
            utf8_ = piece.startsWith(QByteArrayView(kUtf8Mark));
            if (utf8_)
                i = kUtf8Mark.size();
        }
        if (afterCr_) {
            afterCr_ = false;
            if (n > 0 && p[0] == '\n')
                i = 1;
        }
        qsizetype start = i;
        for (; i < n; ++i) {
            const auto b = static_cast<unsigned char>(p[i]);
            if (b >= 0x20 || b == '\t')
                continue;
            if (b != '\n' && b != '\r')
                throw FileError(path_, whyNoText(b, ended_ + 1, language_));
            endLine(QByteArrayView(p + start, i - start));
            ++ended_;
            if (b == '\r') {
                if (i + 1 == n)
                    afterCr_ = true;
                else if (p[i + 1] == '\n')
                    ++i;
            }
            start = i + 1;
        }
        partial_.append(p + start, n - start);
        if (first)
            makeRoomAfter(n);
    }

    // A last line without its end counts as well.
    LineList finish()
    {
        if (!partial_.isEmpty())
            endLine({});
        if (invalidUtf8_)
            throw FileError(path_, whyNoUtf8(language_));
        return std::move(lines_);
    }

private:
    // After the first piece, room for as many lines as the whole file holds
    // at that piece's rate, so that millions of lines are not moved as the
    // list grows.
    void makeRoomAfter(qsizetype firstPiece)
    {
        if (fileSize_ <= firstPiece || lines_.isEmpty())
            return;
        const double perByte = double(lines_.size()) / double(firstPiece);
        try {
            lines_.reserve(qsizetype(perByte * double(fileSize_) * 1.05) + 16);
        } catch (const std::bad_alloc&) {
            // the list grows as it must; a file that only claims a huge size is refused before long
        }
    }

    static inline const QByteArray kUtf8Mark = QByteArrayLiteral("\xEF\xBB\xBF");

    void endLine(QByteArrayView rest)
    {
        if (partial_.isEmpty()) {
            addLine(rest);
            return;
        }
        partial_.append(rest);
        addLine(partial_);
        partial_.clear();
    }

    void addLine(QByteArrayView bytes)
    {
        unsigned char any = 0;
        bool fromC1 = false; // a byte 0x80..0x9F: another character in Windows-1252
        for (char c : bytes) {
            const auto b = static_cast<unsigned char>(c);
            any |= b;
            fromC1 |= b >= 0x80 && b < 0xA0;
        }
        // ASCII is the same in both encodings, and Windows-1252 from 0xA0 on is Latin-1.
        if (any < 0x80 || (!utf8_ && !fromC1))
            lines_.appendLatin1(QLatin1StringView(bytes.data(), bytes.size()));
        else
            lines_.append(decoded(bytes));
    }

    QString decoded(QByteArrayView bytes)
    {
        if (!utf8_)
            return TextFile::fromWindows1252(bytes);
        // Each line alone: a sequence cut by a line end is no UTF-8, as in
        // the whole text. The file's own mark is off already, so a line that
        // starts with U+FEFF keeps it.
        QStringDecoder utf8(QStringDecoder::Utf8,
                            QStringDecoder::Flag::ConvertInitialBom | QStringDecoder::Flag::Stateless);
        QString text = utf8(bytes);
        invalidUtf8_ = invalidUtf8_ || utf8.hasError();
        return text;
    }

    const QString path_;
    const Language language_;
    const qint64 fileSize_;
    LineList lines_;
    QByteArray partial_; // the bytes of a line begun in an earlier piece
    bool started_ = false;
    bool utf8_ = false;
    bool afterCr_ = false; // the piece before ended with CR: an LF first in this one is part of its line end
    bool invalidUtf8_ = false;
    qsizetype ended_ = 0; // lines ended so far
};

LineList readTextLines(const QString& path, Language language)
{
    DocumentLines lines(path, language, QFileInfo(path).size());
    TextFile::readPieces(path, [&lines](QByteArrayView piece) { lines.take(piece); });
    return lines.finish();
}

// A list whose header rows were never laid out: the grid holds entry 1 in
// row 0, the text view begins with an empty line.
bool withoutHeaderRows(const Content& c)
{
    return !c.names.isEmpty() && c.names.lineLength(0) > 0 && c.text.size() == c.names.size() + 1
        && c.text.lineLength(0) == 0;
}

// The three files belong together: one name line and one text line per grid
// row, the page head and a block of at least six lines per entry.
void checkBelongTogether(const QString& base, const Content& c, Language language)
{
    const QString names = base + kExtensions[0];
    const QString text = base + kExtensions[1];
    const QString html = base + kExtensions[2];
    if (c.names.isEmpty())
        throw FileError(names, inLanguage(language,
                                          QStringLiteral("ist leer; die Namensliste hat mindestens ihre "
                                                         "Kopfzeile"),
                                          QStringLiteral("is empty; a name list holds its header row at least")));
    // A grid of its header row alone goes with any text view: a list of no
    // entries whose header rows were left out, or one whose grid never got
    // its header row and so kept every entry in row 0. A list whose header
    // rows were never laid out has entry 1 in the grid's row 0 and an empty
    // first line in its text view.
    if (c.names.size() > 1 && c.text.size() != c.names.size() && !withoutHeaderRows(c))
        throw FileError(text, inLanguage(language, QStringLiteral("%1 Zeilen, die Namensliste %2 hat %3"),
                                         QStringLiteral("%1 lines, but the name list %2 has %3"))
                                  .arg(c.text.size())
                                  .arg(names)
                                  .arg(c.names.size()));
    const qsizetype entries = std::max<qsizetype>(c.text.size() - 1, 0);
    const qsizetype needed = ListViews::kHtmlHeaderLine + 6 * entries;
    if (c.html.size() < needed)
        throw FileError(html, inLanguage(language,
                                         QStringLiteral("%1 Zeilen; Seitenkopf und %2 Einträge brauchen mindestens %3"),
                                         QStringLiteral("%1 lines, but the page head and %2 entries need %3 at least"))
                                  .arg(c.html.size())
                                  .arg(entries)
                                  .arg(needed));
}

} // namespace

namespace {

// A note names at most three temporary files and their files, each name at
// most PATH_MAX bytes and ended by a NUL byte; a longer one is none of ours.
constexpr qsizetype kNoteLimit = 6 * (PATH_MAX + 1);

// Why a lock file is not one to use, or nothing: only the user's own regular
// file of one name is opened, written or truncated. A count of no names is
// a file its holder removes this moment: the lock is taken on the next one.
QString whyNotOwnLockFile(const struct stat& st)
{
    if (S_ISLNK(st.st_mode))
        return QStringLiteral("is a symbolic link");
    if (!S_ISREG(st.st_mode))
        return QStringLiteral("is not a regular file");
    if (st.st_nlink > 1)
        return QStringLiteral("has further names (hard links)");
    if (st.st_uid != ::geteuid())
        return QStringLiteral("belongs to another user");
    return QString();
}

// The replacements a note asks for, those still to be made, or none at all
// when the note is not a writer's of this document: pairs of one of the
// document's own temporary files (beside its file, named as the writer names
// them, a regular file of the user's own) and one of its three files, each
// file once.
std::vector<TextFile::Replacement> notedReplacements(const QString& base, const QByteArray& note)
{
    if (!note.endsWith('\0'))
        return {};
    const QList<QByteArray> names = note.chopped(1).split('\0');
    if (names.size() % 2 != 0 || names.size() > 6)
        return {};
    QList<QByteArray> files;
    for (const QString& e : kExtensions) {
        try {
            files << replacedFile(base + e);
        } catch (const FileError&) {
            // a link not followed is no file of the document's
        }
    }
    std::vector<TextFile::Replacement> replacements;
    for (qsizetype i = 0; i < names.size(); i += 2) {
        const QByteArray& temporary = names[i];
        const QByteArray& target = names[i + 1];
        if (!files.removeOne(target) || !isTemporaryNameOf(temporary, target))
            return {};
        struct stat st;
        if (::lstat(temporary.constData(), &st) != 0) {
            if (errno == ENOENT)
                continue; // it has replaced its file already
            return {};
        }
        if (!S_ISREG(st.st_mode) || st.st_nlink != 1 || st.st_uid != ::geteuid())
            return {};
        replacements.push_back({temporary, target});
    }
    return replacements;
}

} // namespace

Lock::Lock(const QString& base, Kind kind, Wait wait) : base_(base), kind_(kind)
{
    const QByteArray document = replacedFile(base + kExtensions[0]);
    path_ = document + ".lock";
    // Made with the document's permissions: one who may not read the
    // document cannot hold it against its writers either.
    struct stat st;
    if (::lstat(document.constData(), &st) == 0 && S_ISREG(st.st_mode))
        mode_ = (st.st_mode & 0666) | S_IRUSR | S_IWUSR;
    take(kind, wait == Wait::UntilFree);
}

void Lock::take(Kind kind, bool wait)
{
    auto refuse = [this](const QString& why) {
        throw FileError(base_ + kExtensions[0],
                        QStringLiteral("its lock file %1 %2; it is left as it is").arg(decodeFileName(path_), why));
    };
    busy_ = false;
    for (;;) {
        struct stat st;
        if (::lstat(path_.constData(), &st) == 0)
            if (const QString why = whyNotOwnLockFile(st); !why.isEmpty())
                refuse(why);
        // Never through a link, and never waiting for a FIFO's other end.
        const int flags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
        int fd = ::open(path_.constData(), O_RDWR | O_CREAT | flags, mode_);
        const bool writable = fd >= 0;
        if (fd < 0 && errno != ELOOP)
            fd = ::open(path_.constData(), O_RDONLY | flags);
        if (fd < 0) {
            if (errno == ELOOP)
                refuse(QStringLiteral("is a symbolic link")); // one put there meanwhile
            return;
        }
        struct stat mine;
        if (::fstat(fd, &mine) != 0) {
            ::close(fd);
            return;
        }
        // Removed by the holder before, between the opening and now: the
        // lock is taken again on the file there now.
        if (mine.st_nlink == 0) {
            ::close(fd);
            continue;
        }
        if (const QString why = whyNotOwnLockFile(mine); !why.isEmpty()) {
            ::close(fd);
            refuse(why);
        }
        int locked;
        const int operation = (kind == Kind::Shared ? LOCK_SH : LOCK_EX) | (wait ? 0 : LOCK_NB);
        while ((locked = ::flock(fd, operation)) != 0 && errno == EINTR) {
        }
        if (locked != 0) {
            busy_ = errno == EWOULDBLOCK;
            kind_ = kind; // what to try again for: alone when a note was found
            ::close(fd);
            return;
        }
        // The holder before may have removed the file while this one waited
        // for it; then the lock is taken again on the file there now.
        struct stat there;
        if (::fstat(fd, &mine) == 0 && ::lstat(path_.constData(), &there) == 0 && mine.st_dev == there.st_dev
            && mine.st_ino == there.st_ino) {
            if (mine.st_size > 0 && writable && kind == Kind::Shared) {
                // A writer was killed while replacing the files: finishing
                // its work takes the lock alone.
                ::close(fd);
                kind = Kind::Exclusive;
                continue;
            }
            fd_ = fd;
            if (mine.st_size > 0 && writable)
                finishNotedReplacements();
            return;
        }
        ::close(fd);
    }
}

bool Lock::tryAgain()
{
    if (busy_)
        take(kind_, false);
    return !busy_;
}

Lock::~Lock()
{
    if (fd_ < 0)
        return;
    // The last holder removes the file, unless it holds a note of
    // replacements still to be made; one that waits for it meanwhile finds
    // it gone and takes a new one.
    struct stat st;
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd_, &st) == 0 && st.st_size == 0)
        ::unlink(path_.constData());
    ::close(fd_);
}

void Lock::noteReplacements(const std::vector<TextFile::Replacement>& replacements) const
{
    if (fd_ < 0)
        return;
    QByteArray note;
    for (const TextFile::Replacement& r : replacements)
        note += r.temporary + '\0' + r.target + '\0';
    // Written whole and on the disk before the first file is replaced; a
    // note that cannot be made leaves the replacement as it would be
    // without one.
    if (note.size() <= kNoteLimit && ::ftruncate(fd_, 0) == 0
        && ::pwrite(fd_, note.constData(), size_t(note.size()), 0) == note.size())
        ::fsync(fd_);
}

void Lock::clearNote() const
{
    if (fd_ >= 0)
        (void)::ftruncate(fd_, 0);
}

void Lock::finishNotedReplacements() const
{
    // Whatever the note holds, only replacements of the document's own are
    // made, and the note is cleared.
    struct stat st;
    if (::fstat(fd_, &st) == 0 && st.st_uid == ::geteuid() && st.st_size <= kNoteLimit) {
        QByteArray note(qsizetype(st.st_size), Qt::Uninitialized);
        if (::pread(fd_, note.data(), size_t(note.size()), 0) == note.size())
            for (const TextFile::Replacement& r : notedReplacements(base_, note))
                (void)::rename(r.temporary.constData(), r.target.constData());
    }
    clearNote();
}

QString basePathOf(const QString& chosenName)
{
    const qsizetype slash = chosenName.lastIndexOf(u'/');
    const qsizetype dot = chosenName.lastIndexOf(u'.');
    if (dot <= slash)
        return chosenName;
    const QString extension = chosenName.mid(dot);
    for (const QString& e : kExtensions)
        if (extension == e)
            return chosenName.left(dot);
    return chosenName;
}

QStringList filesOf(const QString& base)
{
    QStringList files;
    for (const QString& e : kExtensions)
        files << base + e;
    return files;
}

bool anyFileExists(const QString& base)
{
    for (const QString& file : filesOf(base))
        if (QFileInfo::exists(file))
            return true;
    return false;
}

void writeListDocument(const QString& base, const ListViews& views, const Lock* held)
{
    LineList names;
    names.reserve(views.grid.rowCount());
    for (int r = 0; r < views.grid.rowCount(); ++r)
        names.append(views.grid.view(1, r)); // empty in a grid of one column
    std::optional<Lock> own;
    if (!held)
        own.emplace(base, Lock::Kind::Exclusive);
    const Lock& lock = held ? *held : *own;
    try {
        TextFile::writeTogether({{base + kExtensions[0], &names},
                                 {base + kExtensions[1], &views.text},
                                 {base + kExtensions[2], &views.html}},
                                [&lock](const std::vector<TextFile::Replacement>& r) { lock.noteReplacements(r); });
    } catch (...) {
        lock.clearNote(); // the temporary files are gone: nothing is left to finish
        throw;
    }
    lock.clearNote();
}

Content readListDocument(const QString& base, const Lock* held, Language language)
{
    std::optional<Lock> lock;
    if (!held)
        lock.emplace(base, Lock::Kind::Shared);
    Content c;
    // The page, the largest file, is read beside the other two; a failure
    // is told for the first file in their order, as reading one after the
    // other would.
    std::exception_ptr failures[3];
    LineList* const into[3] = {&c.names, &c.text, &c.html};
    const auto read = [&](int k) {
        try {
            *into[k] = readTextLines(base + kExtensions[k], language);
        } catch (...) {
            failures[k] = std::current_exception();
        }
    };
    std::thread page;
    try {
        page = std::thread(read, 2);
    } catch (const std::system_error&) {
        // no thread to spare: read in turn
    }
    read(0);
    read(1);
    if (page.joinable())
        page.join();
    else
        read(2);
    for (const std::exception_ptr& failure : failures)
        if (failure)
            std::rethrow_exception(failure);
    checkBelongTogether(base, c, language);
    return c;
}

namespace {

// The detail cells of a reopened list (sizes, types and dates that recur)
// share one text each, as the listing's cells do: a line that is not in its
// place takes it over.
class RecurringCells {
public:
    QString text(LineList::View line)
    {
        if (line.size() > kLongest)
            return htmlUnescape(line.toString());
        size_t h = size_t(line.size());
        line.visit([&h](auto chars) {
            for (qsizetype i = 0; i < chars.size(); ++i)
                h = (h ^ size_t(chars[i].unicode())) * 0x100000001b3ULL;
        });
        Place& place = places_[(h ^ (h >> 29)) & (kPlaces - 1)];
        if (place.line.isNull() || !(line == QStringView(place.line))) {
            place.line = line.toString();
            place.text = htmlUnescape(place.line);
        }
        return place.text;
    }

private:
    static constexpr qsizetype kLongest = 40;
    static constexpr size_t kPlaces = 4096;
    struct Place {
        QString line;
        QString text;
    };
    std::vector<Place> places_ = std::vector<Place>(kPlaces);
};

// Finds, from a position on, the first HTML line where an entry block holds
// a given name. Names in the order of their rows are found by going on from
// where the last one stood; a name that is not there makes that search run to
// the end, so from the first such name on the name lines are looked up in a
// sorted index instead, which gives the same line in log time.
class NameLineFinder {
public:
    explicit NameLineFinder(const LineList& html) : html_(html) {}

    // The line at or after from holding escaped or name, or -1.
    qsizetype find(qsizetype from, const QString& escaped, const QString& name)
    {
        if (!indexed_) {
            for (qsizetype at = from; at < html_.size(); ++at) {
                const LineList::View line = html_.view(at);
                if ((line == escaped || line == name) && isNameLine(html_, at))
                    return at;
            }
            buildIndex();
            return -1;
        }
        const qsizetype a = firstInIndex(from, escaped);
        const qsizetype b = escaped == name ? -1 : firstInIndex(from, name);
        return a < 0 ? b : b < 0 ? a : std::min(a, b);
    }

private:
    void buildIndex()
    {
        for (qsizetype at = 3; at < html_.size(); ++at)
            if (isNameLine(html_, at))
                index_.push_back(at);
        // By text, and lines of one text in their order.
        std::stable_sort(index_.begin(), index_.end(),
                         [this](qsizetype a, qsizetype b) { return html_.view(a).compare(html_.view(b)) < 0; });
        indexed_ = true;
    }
    qsizetype firstInIndex(qsizetype from, const QString& wanted) const
    {
        const auto first = std::partition_point(index_.begin(), index_.end(),
                                                [&](qsizetype at) { return html_.view(at).compare(wanted) < 0; });
        const auto last =
            std::partition_point(first, index_.end(), [&](qsizetype at) { return html_.view(at) == wanted; });
        const auto it = std::partition_point(first, last, [&](qsizetype at) { return at < from; });
        return it == last ? -1 : *it;
    }

    const LineList& html_;
    std::vector<qsizetype> index_;
    bool indexed_ = false;
};

} // namespace

void rebuildGrid(StringGrid& grid, const LineList& names, const LineList& html, bool germanHeaders)
{
    const int rows = std::max<int>(int(names.size()), 1);
    if (names.isEmpty() || names.lineLength(0) == 0) {
        grid.setRowCount(rows);
        return;
    }
    // Rows are added as they are filled, so that the detail columns, added
    // at the first entry with details, widen a grid of a few rows.
    grid.setRowCount(1);
    const int last = int(html.size()) - 1;
    NameLineFinder finder(html);
    RecurringCells cells;
    int k = 0;
    for (int r = 1; r < names.size(); ++r) {
        if (r >= grid.rowCount())
            grid.setRowCount(std::min(rows, std::max(2 * grid.rowCount(), r + 1)));
        const QString name = names.line(r);
        grid.setCell(0, r, QString::number(r));
        grid.setCell(1, r, names.view(r));
        for (int c = 2; c < 5; ++c)
            grid.setCell(c, r, QString());

        const bool header = name == QLatin1String("Datei");
        int at = k;
        if (!header) {
            // The HTML view holds names escaped; documents of earlier
            // versions hold them as they stand.
            const qsizetype found = finder.find(k, htmlEscape(name), name);
            if (found < 0)
                continue; // not found: no detail cells; the next row searches from here on
            at = int(found);
        }
        const LineList::View next = at + 1 <= last ? html.view(at + 1) : LineList::View();
        if (!header && (next == QLatin1String("</a></td><td>") || next == QLatin1String("</td><td>"))) {
            if (grid.colCount() != 5) {
                addDetailColumns(grid);
                grid.setCell(2, 0, germanHeaders ? QStringLiteral("Größe") : QStringLiteral("Size"));
                grid.setCell(3, 0, germanHeaders ? QStringLiteral("Typ") : QStringLiteral("Type"));
                grid.setCell(4, 0, germanHeaders ? QStringLiteral("Geändert") : QStringLiteral("Date"));
            }
            auto detail = [&](int offset) {
                return at + offset <= last ? cells.text(html.view(at + offset)) : QString();
            };
            grid.setCell(2, r, detail(2));
            grid.setCell(3, r, detail(4));
            grid.setCell(4, r, detail(6));
            at += 5;
        }
        k = at + 1;
    }
}

int apply(ListViews& views, Content content, bool germanHeaders)
{
    const bool headerRowsLeftOut = withoutHeaderRows(content);
    views.text = std::move(content.text);
    views.html = std::move(content.html);
    views.files.clear(); // its entries' files are the page's links, if any
    // A grid without header rows opens with one above entry 1, so every name is kept.
    if (headerRowsLeftOut)
        content.names.insert(0, germanHeaders ? QStringLiteral("Datei") : QStringLiteral("File"));
    rebuildGrid(views.grid, content.names, views.html, germanHeaders);
    views.grid.setColWidth(1, 600);
    // A document of no entries may hold no text line at all; its next entry
    // is number 1 all the same.
    return std::max(int(views.text.size()) - 1, 0);
}

} // namespace ListDocument
