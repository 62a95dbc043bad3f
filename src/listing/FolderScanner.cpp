// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "FolderScanner.h"

#include "common/FileNames.h"

#include "common/NameOrder.h"
#include "listing/TextOrder.h"
#include <QFile>
#include <QStringBuilder>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <limits>
#include <memory>
#include <mutex>
#include <new>
#include <numeric>
#include <optional>
#include <set>
#include <system_error>
#include <thread>
#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

const QString kUnknownTypeText = QStringLiteral("   -");

struct FolderScanner::Pattern {
    bool all = true;
    QString extension;       // with its dot
    std::string suffixBytes; // the extension in the file system's bytes, lower case when plain ASCII
    bool asciiOnly = true;

    explicit Pattern(const QString& pattern)
    {
        if (pattern.isEmpty() || pattern == QLatin1String("*") || pattern == QLatin1String("*.*"))
            return;
        all = false;
        extension = pattern.startsWith(u'*') ? pattern.mid(1) : pattern;
        const QByteArray bytes = encodeFileName(extension);
        for (char c : bytes)
            if (static_cast<unsigned char>(c) >= 0x80)
                asciiOnly = false;
        suffixBytes.assign(bytes.constData(), size_t(bytes.size()));
        if (asciiOnly)
            for (char& c : suffixBytes)
                c = char(std::tolower(static_cast<unsigned char>(c)));
    }

    bool matches(const char* name, size_t len) const
    {
        if (all)
            return true;
        if (asciiOnly) {
            const size_t n = suffixBytes.size();
            if (len < n)
                return false;
            const char* tail = name + (len - n);
            for (size_t i = 0; i < n; ++i) {
                char c = tail[i];
                if (c >= 'A' && c <= 'Z')
                    c = char(c - 'A' + 'a');
                if (c != suffixBytes[i])
                    return false;
            }
            return true;
        }
        return decodeFileName(name, qsizetype(len)).endsWith(extension, Qt::CaseInsensitive);
    }
};

namespace {

enum class Kind : unsigned char { File, Folder, FolderLink };

Kind kindOf(int dirFd, const struct dirent* de)
{
    switch (de->d_type) {
    case DT_DIR: return Kind::Folder;
    case DT_LNK: {
        struct stat st;
        if (fstatat(dirFd, de->d_name, &st, 0) == 0 && S_ISDIR(st.st_mode))
            return Kind::FolderLink;
        return Kind::File;
    }
    case DT_UNKNOWN: {
        struct stat st;
        if (fstatat(dirFd, de->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0)
            return Kind::File;
        if (S_ISDIR(st.st_mode))
            return Kind::Folder;
        if (S_ISLNK(st.st_mode) && fstatat(dirFd, de->d_name, &st, 0) == 0 && S_ISDIR(st.st_mode))
            return Kind::FolderLink;
        return Kind::File;
    }
    default: return Kind::File;
    }
}

// A file's size and last write time: the target's for a link, the link's own
// when the target is missing. FIFOs and sockets are looked at, never opened.
bool fileInfo(int dirFd, const char* name, quint64& size, qint64& mtime)
{
    struct stat st;
    if (fstatat(dirFd, name, &st, 0) != 0 && fstatat(dirFd, name, &st, AT_SYMLINK_NOFOLLOW) != 0)
        return false;
    size = S_ISREG(st.st_mode) ? quint64(st.st_size) : 0;
    mtime = st.st_mtim.tv_sec;
    return true;
}

QString extensionOf(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? QString() : name.mid(dot);
}

// Opens the folder a scan starts from by its path. A path longer than the
// system resolves in one call is opened piece by piece, each piece relative
// to the one before.
int openFolder(const std::string& path)
{
    constexpr int flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
    constexpr size_t kPiece = 3072;
    if (path.size() < kPiece)
        return openat(AT_FDCWD, path.empty() ? "." : path.c_str(), flags);
    int dirFd = AT_FDCWD;
    size_t pos = 0;
    while (path.size() - pos >= kPiece) {
        const size_t cut = path.rfind('/', pos + kPiece - 1);
        if (cut == std::string::npos || cut <= pos) {
            if (dirFd != AT_FDCWD)
                close(dirFd);
            errno = ENAMETOOLONG;
            return -1;
        }
        const int next = openat(dirFd, path.substr(pos, cut - pos).c_str(), flags);
        if (dirFd != AT_FDCWD)
            close(dirFd);
        if (next < 0)
            return -1;
        dirFd = next;
        pos = cut + 1;
    }
    const int fd = openat(dirFd, pos < path.size() ? path.c_str() + pos : ".", flags);
    if (dirFd != AT_FDCWD)
        close(dirFd);
    return fd;
}

// Whether an open folder is the one its parent's entry named.
bool isFolder(int fd, dev_t dev, ino_t ino)
{
    struct stat st;
    return fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) && st.st_dev == dev && st.st_ino == ino;
}

} // namespace

// One folder of the walk: where it lies, and what a reader found in it. A
// folder keeps its own name only; its path is made from the chain of its
// parents when a file of it is taken, so a deep tree costs no path per folder.
struct FolderScanner::Folder {
    Folder(Folder* up, std::string ownName, dev_t d, ino_t i) : parent(up), name(std::move(ownName)), dev(d), ino(i) {}
    // Taken apart without recursion: a chain of folders may be deeper than
    // the stack.
    ~Folder()
    {
        std::vector<std::unique_ptr<Folder>> rest = std::move(subfolders);
        while (!rest.empty()) {
            std::unique_ptr<Folder> f = std::move(rest.back());
            rest.pop_back();
            for (std::unique_ptr<Folder>& sub : f->subfolders)
                rest.push_back(std::move(sub));
            f->subfolders.clear();
        }
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;

    enum class State : unsigned char { Queued, Reading, Read };

    Folder* const parent;   // none for the folder the scan starts from
    const std::string name; // its name in the parent; the start folder's path with its trailing '/', or empty
    dev_t dev;              // what the parent's entry was when the parent was read
    ino_t ino;
    int depth = 0;        // 0 for the start folder
    bool viaLink = false; // its entry is a link followed to it
    bool loop = false;    // a link to itself or to a folder above it: never read
    int slot = -1;        // its place among the open folders, if any (Handles)
    State state = State::Queued;
    std::exception_ptr error;
    int readError = 0;                                   // errno of a folder that could not be read
    std::vector<ScannedFile> files;                      // the files taken, in enumeration order (details)
    QExplicitlySharedDataPointer<ScannedFolder> scanned; // the path and names its files share
    std::string nameBytes;                               // a path scan's names, each ended by NUL, in byte order
    std::vector<unsigned> nameStarts;                    // where each begins
    size_t namesGiven = 0;                               // how many of them the walk has passed on
    std::vector<std::unique_ptr<Folder>> subfolders;     // visible folders, in enumeration order
    std::vector<unsigned> filesBefore; // visible plain files before each subfolder, then after the last
    // A detail scan in path order: the subfolders in the order of their
    // names and a '/', and how many of the files (sorted by name) come
    // before each of them, then after the last; where the walk put the
    // folder's files.
    std::vector<unsigned> subfoldersInOrder;
    std::vector<unsigned> filesInOrderBefore;
    size_t firstFile = 0;
    bool taken = false;

    // The folder's path in the file system's bytes, with its trailing '/'.
    std::string pathBytes() const
    {
        std::vector<const Folder*> chain;
        size_t length = 0;
        for (const Folder* f = this; f; f = f->parent) {
            chain.push_back(f);
            length += f->name.size() + 1;
        }
        std::string path;
        path.reserve(length);
        path.append(chain.back()->name);
        for (auto it = chain.rbegin() + 1; it != chain.rend(); ++it)
            path.append((*it)->name).push_back('/');
        return path;
    }

    // The path below the start folder, with its trailing '/'; empty for the
    // start folder.
    std::string pathBelow() const
    {
        std::vector<const Folder*> chain;
        for (const Folder* f = this; f->parent; f = f->parent)
            chain.push_back(f);
        std::string path;
        for (auto it = chain.rbegin(); it != chain.rend(); ++it)
            path.append((*it)->name).push_back('/');
        return path;
    }

    // Whether this folder or one above it is the folder (dev, ino).
    bool isOrLiesIn(dev_t d, ino_t i) const
    {
        for (const Folder* f = this; f; f = f->parent)
            if (f->dev == d && f->ino == i)
                return true;
        return false;
    }
};

// The folders a scan holds open, so that each subfolder is opened relative
// to its parent and never by a path that a link put in the way could lead
// out of the tree. The start folder stays open; of the others the ones used
// last, up to a bound, so a deep tree never needs a descriptor per level.
// A parent no longer held is reached again from a held folder a few levels
// below it (by "..") or from its nearest held ancestor (name by name); every
// folder on the way must be the one its parent's entry gave, else the
// folder counts as gone.
class FolderScanner::Handles {
public:
    Handles() : held_(heldForLimit()) {}
    ~Handles()
    {
        for (const Slot& s : slots_)
            if (s.fd >= 0)
                close(s.fd);
    }
    Handles(const Handles&) = delete;
    Handles& operator=(const Handles&) = delete;

    // Opens a subfolder of an open or reachable parent; -1 when it is gone,
    // is no longer the folder that was read, or cannot be opened.
    int openSubfolder(Folder& folder)
    {
        Folder& parent = *folder.parent;
        const int parentFd = acquire(parent);
        if (parentFd < 0)
            return -1;
        const int fd = openat(parentFd, folder.name.c_str(), flagsFor(folder));
        release(parent);
        if (fd >= 0 && !isFolder(fd, folder.dev, folder.ino)) {
            close(fd);
            errno = ENOENT; // another folder now: the one that was read is gone
            return -1;
        }
        return fd;
    }

    // Holds the open folder for the opening of its subfolders; takes the
    // descriptor. The start folder is held for the whole scan.
    void keep(Folder& folder, int fd)
    {
        std::lock_guard lock(mutex_);
        if (folder.slot >= 0) { // reopened meanwhile for a subfolder
            close(fd);
            return;
        }
        insert(folder, fd, folder.parent ? 0 : 1);
    }

    // Out of descriptors: lets go of the folder used longest ago that no
    // one holds and keeps fewer from then on. False when none can go.
    bool shed()
    {
        std::lock_guard lock(mutex_);
        size_t at = slots_.size();
        quint64 oldest = ~quint64(0);
        for (size_t i = 0; i < slots_.size(); ++i)
            if (slots_[i].pins == 0 && slots_[i].fd >= 0 && slots_[i].used < oldest) {
                oldest = slots_[i].used;
                at = i;
            }
        if (at == slots_.size())
            return false;
        close(slots_[at].fd);
        slots_[at].folder->slot = -1;
        slots_[at] = slots_.back();
        if (slots_[at].folder)
            slots_[at].folder->slot = int(at);
        slots_.pop_back();
        held_ = std::max<size_t>(slots_.size(), 2);
        return true;
    }

private:
    static constexpr int kFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
    // A link is followed only where the walk was asked to follow it; the
    // folder found must still be the one seen then.
    static int flagsFor(const Folder& folder) { return folder.viaLink ? kFlags : kFlags | O_NOFOLLOW; }
    static constexpr size_t kMostHeld = 128; // open folders at most, the start folder included
    static constexpr int kClimb = 16;        // levels reached by ".." from a held folder

    // Half of what the process may open beyond a reserve for its outputs,
    // the readers' own folders and the libraries: 128 under the usual
    // limit of 1,024, 2 under a limit of 20.
    static size_t heldForLimit()
    {
        struct rlimit limit;
        if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
            return kMostHeld;
        const rlim_t spare = limit.rlim_cur > 16 ? (limit.rlim_cur - 16) / 2 : 0;
        return std::clamp<size_t>(size_t(spare), 2, kMostHeld);
    }

    struct Slot {
        Folder* folder = nullptr;
        int fd = -1;
        int pins = 0;
        quint64 used = 0;
    };

    int acquire(Folder& folder)
    {
        std::lock_guard lock(mutex_);
        if (folder.slot < 0) {
            const int fd = reopen(folder);
            if (fd < 0)
                return -1;
            insert(folder, fd, 0);
        }
        Slot& s = slots_[size_t(folder.slot)];
        ++s.pins;
        s.used = ++clock_;
        return s.fd;
    }

    void release(Folder& folder)
    {
        std::lock_guard lock(mutex_);
        --slots_[size_t(folder.slot)].pins;
    }

    // Called with the lock held; the slot may push out the one used longest ago.
    void insert(Folder& folder, int fd, int pins)
    {
        size_t at = slots_.size();
        if (slots_.size() >= held_) {
            quint64 oldest = ~quint64(0);
            for (size_t i = 0; i < slots_.size(); ++i)
                if (slots_[i].pins == 0 && slots_[i].used < oldest) {
                    oldest = slots_[i].used;
                    at = i;
                }
        }
        if (at == slots_.size()) {
            slots_.emplace_back();
        } else {
            close(slots_[at].fd);
            slots_[at].folder->slot = -1;
        }
        slots_[at] = {&folder, fd, pins, ++clock_};
        folder.slot = int(at);
    }

    // Called with the lock held.
    int reopen(Folder& folder)
    {
        // The nearest held folder below it within reach...
        int below = kClimb + 1;
        const Slot* from = nullptr;
        for (const Slot& s : slots_) {
            int d = 1;
            for (const Folder* f = s.folder->parent; f && d < below; f = f->parent, ++d)
                if (f == &folder) {
                    below = d;
                    from = &s;
                    break;
                }
        }
        if (from) {
            int fd = from->fd;
            for (int d = 0; d < below; ++d) {
                const int up = openat(fd, "..", kFlags);
                if (fd != from->fd)
                    close(fd);
                if (up < 0) {
                    fd = -1;
                    break;
                }
                fd = up;
            }
            if (fd >= 0 && isFolder(fd, folder.dev, folder.ino))
                return fd;
            if (fd >= 0)
                close(fd);
        }
        // ...else down from the nearest held ancestor. The start folder is
        // always held, so there is one.
        std::vector<Folder*> down{&folder};
        while (down.back()->parent && down.back()->parent->slot < 0)
            down.push_back(down.back()->parent);
        Folder* top = down.back()->parent;
        if (!top)
            return -1;
        int fd = slots_[size_t(top->slot)].fd;
        for (auto it = down.rbegin(); it != down.rend(); ++it) {
            const int next = openat(fd, (*it)->name.c_str(), flagsFor(**it));
            if (fd != slots_[size_t(top->slot)].fd)
                close(fd);
            if (next < 0)
                return -1;
            if (!isFolder(next, (*it)->dev, (*it)->ino)) {
                close(next);
                errno = ENOENT;
                return -1;
            }
            fd = next;
        }
        return fd;
    }

    std::mutex mutex_;
    std::vector<Slot> slots_;
    size_t held_;
    quint64 clock_ = 0;
};

// Reads folders ahead of the walk: a reader takes the next folder from a
// stack, reads its entries, looks at the files that match, keeps their names
// and puts the folder's subfolders on the stack, first one on top, so that
// folders are read about in the order the walk needs them. The walk waits for
// a folder that is being read, and reads one itself that no reader has taken
// yet. Every folder stays until the scan ends, since the stack may still hold it.
class FolderScanner::Readers {
public:
    Readers(const Pattern& pattern, const ListingOptions& options, Mode mode, bool inPathOrder, bool recurse,
            Folder& root, const ScanFilter* filter)
        : pattern_(pattern), options_(options), details_(mode == Mode::Details), paths_(mode == Mode::Paths),
          inPathOrder_(inPathOrder && details_), recurse_(recurse), filter_(filter)
    {
        stack_.push_back(&root);
        const int count = readerCount();
        threads_.reserve(size_t(count));
        try {
            for (int i = 0; i < count; ++i)
                threads_.emplace_back([this] { run(); });
        } catch (const std::system_error&) {
            // Fewer readers, or none: the walk reads what is left itself.
        } catch (const std::bad_alloc&) {
        }
    }

    ~Readers()
    {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        work_.notify_all();
        for (std::thread& t : threads_)
            t.join();
    }

    Readers(const Readers&) = delete;
    Readers& operator=(const Readers&) = delete;

    // Returns once the folder is read; a reader's failure is the walk's.
    void waitFor(Folder& folder)
    {
        std::unique_lock lock(mutex_);
        if (folder.state == Folder::State::Queued) {
            folder.state = Folder::State::Reading;
            lock.unlock();
            readSafely(folder);
            lock.lock();
            finish(folder);
        } else {
            done_.wait(lock, [&folder] { return folder.state == Folder::State::Read; });
        }
        if (folder.error)
            std::rethrow_exception(folder.error);
    }

private:
    void run()
    {
        // A failure while reading is the walk's (readSafely).
        std::unique_lock lock(mutex_);
        for (;;) {
            work_.wait(lock, [this] { return stop_ || !stack_.empty(); });
            if (stop_)
                return;
            Folder* folder = stack_.back();
            stack_.pop_back();
            if (folder->state != Folder::State::Queued)
                continue; // the walk took it
            folder->state = Folder::State::Reading;
            lock.unlock();
            readSafely(*folder);
            lock.lock();
            finish(*folder);
        }
    }

    // Called with the lock held.
    void finish(Folder& folder)
    {
        folder.state = Folder::State::Read;
        try {
            for (auto it = folder.subfolders.rbegin(); it != folder.subfolders.rend(); ++it)
                stack_.push_back(it->get());
        } catch (const std::bad_alloc&) {
            // Subfolders that find no place on the stack are read by the walk.
        }
        if (!folder.subfolders.empty())
            work_.notify_all();
        done_.notify_all();
    }

    void readSafely(Folder& folder)
    {
        try {
            read(folder);
        } catch (...) {
            folder.files.clear();
            folder.scanned.reset();
            folder.nameBytes.clear();
            folder.nameStarts.clear();
            folder.subfolders.clear();
            folder.filesBefore.clear();
            folder.subfoldersInOrder.clear();
            folder.filesInOrderBefore.clear();
            folder.error = std::current_exception();
        }
    }

    // A folder that cannot be read, is gone, or was replaced since its
    // parent was read (by a link or another folder) contributes nothing.
    // Nor does one that can be read but not entered: its files could be
    // named but not looked at, in either kind of scan.
    int open(Folder& folder)
    {
        if (folder.loop) {
            folder.readError = ELOOP;
            return -1;
        }
        int fd = -1;
        // Out of descriptors, held folders are let go and the opening is
        // tried again; while the other readers hold the last ones, it waits
        // for them a moment.
        for (int waits = 0;;) {
            errno = 0;
            fd = folder.parent ? handles_.openSubfolder(folder) : openFolder(folder.name);
            if (fd >= 0 || (errno != EMFILE && errno != ENFILE))
                break;
            if (!handles_.shed()) {
                if (++waits > 2000)
                    break;
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
        if (fd < 0) {
            // Gone or replaced since its parent was read is no folder left
            // out; any other reason is one that could not be read.
            if (errno != ENOENT && errno != ENOTDIR && errno != ELOOP && errno != 0)
                folder.readError = errno;
            return -1;
        }
        if (!folder.parent) {
            struct stat st;
            if (fstat(fd, &st) == 0) {
                folder.dev = st.st_dev;
                folder.ino = st.st_ino;
            }
        }
        if (faccessat(fd, ".", X_OK, AT_EACCESS) != 0) {
            folder.readError = errno;
            close(fd);
            return -1;
        }
        return fd;
    }

    void read(Folder& folder)
    {
        const int fd = open(folder);
        if (fd < 0)
            return;
        DIR* dir = fdopendir(fd);
        if (!dir) {
            folder.readError = errno;
            close(fd);
            return;
        }
        struct Closer {
            DIR* dir;
            ~Closer() { closedir(dir); }
        } closer{dir};

        unsigned files = 0;
        const bool takesHere = !filter_ || filter_->takesAtDepth(folder.depth + 1);
        const bool entersBelow = !filter_ || filter_->entersAtDepth(folder.depth + 1);
        const bool looksAtFiles = details_ || (filter_ && filter_->limitsFacts());
        const bool followsLinks = filter_ && filter_->followLinks;
        const std::string below = filter_ && filter_->matchesPaths() ? folder.pathBelow() : std::string();
        while (const struct dirent* de = readdir(dir)) {
            const char* n = de->d_name;
            if (n[0] == '.' && (n[1] == '\0' || (n[1] == '.' && n[2] == '\0')))
                continue;
            const Kind kind = kindOf(fd, de);
            const size_t length = std::strlen(n);
            if (kind == Kind::File && takesHere && pattern_.matches(n, length)
                && (!filter_ || filter_->takesFile(n, length, below))) {
                quint64 size = 0;
                qint64 mtime = 0;
                // A file gone since the folder was read is left out.
                if ((!looksAtFiles || fileInfo(fd, n, size, mtime)) && (!filter_ || filter_->takesFacts(size, mtime))) {
                    if (paths_) {
                        folder.nameStarts.push_back(unsigned(folder.nameBytes.size()));
                        folder.nameBytes.append(n, length + 1);
                        continue; // a path scan steps by the files it takes
                    }
                    take(folder, n, length, size, mtime);
                }
            }
            // Visible plain files count a step each in the walk, visible
            // folders are entered in turn; hidden ones neither.
            if (!recurse_ || (n[0] == '.' && !(filter_ && filter_->enterHidden && kind != Kind::File)))
                continue;
            if (kind == Kind::File) {
                ++files;
                continue;
            }
            const bool link = kind == Kind::FolderLink;
            if ((link && !followsLinks) || (filter_ && (!entersBelow || !filter_->entersFolder(n, below))))
                continue;
            // The folder as it is now: the one its opening must find.
            struct stat st;
            if (fstatat(fd, n, &st, link ? 0 : AT_SYMLINK_NOFOLLOW) != 0 || !S_ISDIR(st.st_mode))
                continue; // gone or replaced while the folder was read
            if (filter_ && filter_->oneFileSystem && st.st_dev != folder.dev)
                continue;
            folder.filesBefore.push_back(files);
            files = 0;
            auto sub = std::make_unique<Folder>(&folder, std::string(n, length), st.st_dev, st.st_ino);
            sub->depth = folder.depth + 1;
            sub->viaLink = link;
            sub->loop = link && folder.isOrLiesIn(st.st_dev, st.st_ino);
            folder.subfolders.push_back(std::move(sub));
        }
        folder.filesBefore.push_back(files);
        if (folder.scanned)
            folder.scanned->names.squeeze();
        if (paths_)
            sortByPath(folder);
        else if (inPathOrder_)
            sortByName(folder);
        if (!folder.subfolders.empty()) {
            const int keep = fcntl(fd, F_DUPFD_CLOEXEC, 0);
            if (keep >= 0)
                handles_.keep(folder, keep);
        }
    }

    // Files and subfolders in the order of their paths' bytes: a subfolder
    // sorts as its name and a '/', so that the walk, giving each folder's
    // files before, between and after its subfolders, gives every path of
    // the tree in byte order.
    static bool folderKeyLess(const std::string& a, const std::string& b)
    {
        const size_t n = std::min(a.size(), b.size());
        const int c = std::memcmp(a.data(), b.data(), n);
        if (c != 0)
            return c < 0;
        const auto next = [n](const std::string& name) {
            return static_cast<unsigned char>(name.size() > n ? name[n] : '/');
        };
        return next(a) < next(b);
    }

    static void sortByPath(Folder& folder)
    {
        const char* bytes = folder.nameBytes.data();
        auto nameAt = [bytes](unsigned start) { return std::string_view(bytes + start); };
        std::sort(folder.nameStarts.begin(), folder.nameStarts.end(),
                  [&](unsigned a, unsigned b) { return nameAt(a) < nameAt(b); });
        std::string sorted;
        sorted.reserve(folder.nameBytes.size());
        for (unsigned& start : folder.nameStarts) {
            const std::string_view name = nameAt(start);
            start = unsigned(sorted.size());
            sorted.append(name.data(), name.size() + 1);
        }
        folder.nameBytes = std::move(sorted);
        std::sort(folder.subfolders.begin(), folder.subfolders.end(),
                  [](const std::unique_ptr<Folder>& a, const std::unique_ptr<Folder>& b) {
                      return folderKeyLess(a->name, b->name);
                  });
        folder.filesBefore.assign(folder.subfolders.size() + 1, 0);
        const char* sortedBytes = folder.nameBytes.data();
        size_t file = 0;
        for (size_t i = 0; i < folder.subfolders.size(); ++i) {
            const std::string key = folder.subfolders[i]->name + '/';
            while (file < folder.nameStarts.size() && std::string_view(sortedBytes + folder.nameStarts[file]) < key) {
                ++folder.filesBefore[i];
                ++file;
            }
        }
        folder.filesBefore.back() = unsigned(folder.nameStarts.size() - file);
    }

    // A detail scan's files by name, and its subfolders by name and a '/',
    // as their paths compare (ordinal, by the decoded names), so that the
    // walk can merge the folders' files into the order of their paths.
    static void sortByName(Folder& folder)
    {
        std::sort(folder.files.begin(), folder.files.end(), [](const ScannedFile& a, const ScannedFile& b) {
            return a.foundName().compare(b.foundName(), Qt::CaseSensitive) < 0;
        });
        const size_t subs = folder.subfolders.size();
        std::vector<QString> names(subs);
        for (size_t i = 0; i < subs; ++i)
            names[i] = decodeFileName(folder.subfolders[i]->name.data(), qsizetype(folder.subfolders[i]->name.size()));
        static const QString slash = QStringLiteral("/");
        folder.subfoldersInOrder.resize(subs);
        std::iota(folder.subfoldersInOrder.begin(), folder.subfoldersInOrder.end(), 0u);
        std::sort(folder.subfoldersInOrder.begin(), folder.subfoldersInOrder.end(),
                  [&](unsigned a, unsigned b) { return compareJoined(names[a], slash, names[b], slash) < 0; });
        folder.filesInOrderBefore.assign(subs + 1, 0);
        size_t file = 0;
        for (size_t i = 0; i < subs; ++i) {
            const QString& sub = names[folder.subfoldersInOrder[i]];
            while (file < folder.files.size() && compareJoined(folder.files[file].foundName(), {}, sub, slash) < 0) {
                ++folder.filesInOrderBefore[i];
                ++file;
            }
        }
        folder.filesInOrderBefore.back() = unsigned(folder.files.size() - file);
    }

    // Names are kept as text where they are read, in the readers' threads.
    void take(Folder& folder, const char* bytes, size_t length, quint64 size, qint64 mtime)
    {
        // A folder's names are found by 32-bit places; a folder with more
        // than those hold goes on in a second text of the same path.
        constexpr qsizetype kMostNames = qsizetype(std::numeric_limits<quint32>::max()) - 256;
        if (!folder.scanned || folder.scanned->names.size() > kMostNames) {
            QExplicitlySharedDataPointer<ScannedFolder> next(new ScannedFolder);
            if (folder.scanned) {
                next->path = folder.scanned->path;
            } else {
                const std::string path = folder.pathBytes();
                next->path = decodeFileName(path.data(), qsizetype(path.size()));
            }
            folder.scanned = std::move(next);
        }
        QString& names = folder.scanned->names;
        const qsizetype start = names.size();
        if (std::all_of(bytes, bytes + length, [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
            names.append(QLatin1StringView(bytes, qsizetype(length)));
        else
            names.append(decodeFileName(bytes, qsizetype(length)));
        const FileFacts facts = details_ ? FileFacts{qint64(size), mtime} : FileFacts{};
        folder.files.push_back({folder.scanned, quint32(start), quint32(names.size() - start), facts});
    }

    const Pattern& pattern_;
    const ListingOptions& options_;
    const bool details_;
    const bool paths_;
    const bool inPathOrder_;
    const bool recurse_;
    const ScanFilter* filter_;
    Handles handles_;

    std::mutex mutex_;
    std::condition_variable work_; // a folder to read, or stop
    std::condition_variable done_; // a folder read
    std::vector<Folder*> stack_;
    bool stop_ = false;
    std::vector<std::thread> threads_;
};

QString ScannedFile::path() const
{
    return folder->path % foundName();
}

QString listedName(const ScannedFile& file, const ListingOptions& options)
{
    return listedName(file, file.foundName().toString(), options);
}

QString listedName(const ScannedFile& file, QString name, const ListingOptions& options)
{
    if (options.hideExtension) {
        const QString ext = extensionOf(name);
        if (!ext.isEmpty())
            name.remove(ext, Qt::CaseInsensitive);
    }
    return options.showFullPath ? QString(file.folderPath() % name) : name;
}

void sortByFoundPath(ScannedFiles& files)
{
    auto folder = [&files](int i) -> QStringView { return files[size_t(i)].folderPath(); };
    auto found = [&files](int i) { return files[size_t(i)].foundName(); };
    permuteInPlace(files, joinedTextOrder(int(files.size()), folder, found));
}

void sortByListedPath(ScannedFiles& files, const ListingOptions& options)
{
    // Listed names are folder paths and names: only the names are made.
    ListingOptions ownNames = options;
    ownNames.showFullPath = false;
    std::vector<QString> names;
    names.reserve(files.size());
    for (const ScannedFile& file : files)
        names.push_back(listedName(file, ownNames));
    auto folder = [&files, &options](int i) -> QStringView {
        return options.showFullPath ? QStringView(files[size_t(i)].folderPath()) : QStringView();
    };
    auto name = [&names](int i) -> QStringView { return names[size_t(i)]; };
    const std::vector<int> order = joinedTextOrder(int(files.size()), folder, name);
    std::vector<QString>().swap(names);
    permuteInPlace(files, order);
}

void sortByListedName(ScannedFiles& files, const ListingOptions& options)
{
    const NameOrder order;
    struct Keyed {
        QCollatorSortKey key;
        int index;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(files.size());
    for (size_t i = 0; i < files.size(); ++i)
        keyed.push_back({order.key(listedName(files[i], options)), int(i)});
    std::stable_sort(keyed.begin(), keyed.end(), [&files](const Keyed& a, const Keyed& b) {
        if (const int c = a.key.compare(b.key); c != 0)
            return c < 0;
        const ScannedFile& x = files[size_t(a.index)];
        const ScannedFile& y = files[size_t(b.index)];
        return compareJoined(x.folderPath(), x.foundName(), y.folderPath(), y.foundName()) < 0;
    });
    std::vector<int> sorted;
    sorted.reserve(keyed.size());
    for (const Keyed& k : keyed)
        sorted.push_back(k.index);
    std::vector<Keyed>().swap(keyed);
    permuteInPlace(files, sorted);
}

int FolderScanner::readerCount()
{
    const unsigned cores = std::thread::hardware_concurrency();
    return int(std::clamp(cores, 1u, 4u));
}

FolderScanner::FolderScanner(const ListingOptions& options, RunValues& run, StepFn stepProgress)
    : options_(options), run_(run), stepProgress_(std::move(stepProgress))
{
}

void FolderScanner::countStep(bool atLeast)
{
    ++run_.stepCounter;
    if (atLeast ? run_.stepCounter >= 20 : run_.stepCounter == 20) {
        if (stepProgress_)
            stepProgress_();
        run_.stepCounter = 0;
    }
}

void FolderScanner::scanFolderDetails(const QString& folder, const QString& pattern, bool recurse, ScannedFiles& files,
                                      bool inPathOrder)
{
    mode_ = Mode::Details;
    files_ = &files;
    inPathOrder_ = inPathOrder;
    scan(folder, Pattern(pattern), recurse);
    files_ = nullptr;
    inPathOrder_ = false;
}

void FolderScanner::scanFolderPaths(const QString& folder, const QString& pattern, bool recurse, PathFn give)
{
    mode_ = Mode::Paths;
    givePath_ = std::move(give);
    scan(folder, Pattern(pattern), recurse);
    givePath_ = nullptr;
}

void FolderScanner::scanFolderNames(const QString& folder, const QString& pattern, ScannedFiles& files, bool recurse)
{
    mode_ = Mode::Names;
    files_ = &files;
    scan(folder, Pattern(pattern), recurse);
    files_ = nullptr;
}

void FolderScanner::scan(const QString& folder, const Pattern& pattern, bool recurse)
{
    std::string path = encodeFileName(folder).toStdString();
    const bool count = !path.empty() && path.back() != '/';
    if (count)
        path += '/';
    Folder root(nullptr, std::move(path), 0, 0);
    Readers readers(pattern, options_, mode_, inPathOrder_, recurse, root, filter_);
    const size_t firstFile = files_ ? files_->size() : 0;
    walk(root, readers, count);
    if (mode_ == Mode::Details && inPathOrder_)
        putInPathOrder(root, firstFile);
}

// Depth-first without recursion: a stack of the folders entered, each with
// the next of its subfolders to enter.
void FolderScanner::walk(Folder& root, Readers& readers, bool countRoot)
{
    const bool details = mode_ == Mode::Details;
    struct Entered {
        Folder* folder;
        size_t next;
    };
    std::vector<Entered> entered;
    // Following links, a folder reached a second time is not entered again.
    struct FolderKey {
        dev_t dev;
        ino_t ino;
        bool operator<(const FolderKey& o) const { return dev != o.dev ? dev < o.dev : ino < o.ino; }
    };
    const bool once = filter_ && filter_->followLinks;
    std::set<FolderKey> seen;
    auto enter = [&](Folder& folder, bool countFolder) {
        if (stop_ && stop_->load(std::memory_order_relaxed))
            throw Stopped{};
        if (countFolder)
            countStep(details);
        readers.waitFor(folder);
        if (once && !folder.parent)
            seen.insert({folder.dev, folder.ino});
        if (folder.readError != 0 && unreadable_) {
            const std::string p = folder.pathBytes();
            const qsizetype length = qsizetype(p.size()) - (p.size() > 1 && p.back() == '/' ? 1 : 0);
            unreadable_(decodeFileName(p.data(), length), folder.readError);
        }
        take(folder);
        entered.push_back({&folder, 0});
    };

    enter(root, countRoot);
    while (!entered.empty()) {
        Folder& folder = *entered.back().folder;
        const size_t i = entered.back().next++;
        if (i < folder.subfolders.size()) {
            for (unsigned k = 0; k < folder.filesBefore[i]; ++k)
                countStep(details);
            if (mode_ == Mode::Paths)
                givePaths(folder, folder.filesBefore[i]);
            Folder& sub = *folder.subfolders[i];
            if (once && !sub.loop && !seen.insert({sub.dev, sub.ino}).second)
                continue;
            enter(sub, true);
            continue;
        }
        if (!folder.filesBefore.empty()) {
            for (unsigned k = 0; k < folder.filesBefore.back(); ++k)
                countStep(details);
            if (mode_ == Mode::Paths)
                givePaths(folder, folder.filesBefore.back());
        }
        entered.pop_back();
    }
}

// Each folder's files were put in order by name and taken together; the
// order of the whole paths visits the folders depth-first, each folder's
// subfolders in the order of their names and a '/', with the folder's files
// before, between and after them. No path is compared here.
void FolderScanner::putInPathOrder(Folder& root, size_t firstFile)
{
    std::vector<int> order;
    order.reserve(files_->size() - firstFile);
    struct Visit {
        Folder* folder;
        size_t next; // the next subfolder in order
        size_t file; // the next of the folder's files
    };
    std::vector<Visit> stack;
    auto visit = [&](Folder& folder) {
        if (folder.taken)
            stack.push_back({&folder, 0, folder.firstFile});
    };
    auto giveFiles = [&](Visit& v, unsigned count) {
        for (unsigned k = 0; k < count; ++k)
            order.push_back(int(v.file++ - firstFile));
    };
    visit(root);
    while (!stack.empty()) {
        Visit& v = stack.back();
        Folder& folder = *v.folder;
        if (folder.filesInOrderBefore.empty()) { // no reader sorted it: it was not read
            stack.pop_back();
            continue;
        }
        if (v.next < folder.subfoldersInOrder.size()) {
            giveFiles(v, folder.filesInOrderBefore[v.next]);
            Folder& sub = *folder.subfolders[folder.subfoldersInOrder[v.next++]];
            visit(sub); // may move the stack: v is not used after
            continue;
        }
        giveFiles(v, folder.filesInOrderBefore.back());
        stack.pop_back();
    }
    if (order.size() != files_->size() - firstFile)
        return; // not every file found its place: the walk's order stays
    struct Shifted {
        ScannedFiles& files;
        size_t first;
        ScannedFile& operator[](size_t i) { return files[first + i]; }
    } shifted{*files_, firstFile};
    permuteInPlace(shifted, order);
}

void FolderScanner::givePaths(Folder& folder, unsigned count)
{
    if (count == 0)
        return;
    const std::string path = folder.pathBytes();
    const char* bytes = folder.nameBytes.data();
    for (unsigned k = 0; k < count && folder.namesGiven < folder.nameStarts.size(); ++k)
        givePath_(path, std::string_view(bytes + folder.nameStarts[folder.namesGiven++]));
    run_.foundCount += int(count);
    run_.foundAny = true;
    if (folder.namesGiven == folder.nameStarts.size()) {
        std::string().swap(folder.nameBytes);
        std::vector<unsigned>().swap(folder.nameStarts);
    }
}

void FolderScanner::take(Folder& folder)
{
    if (mode_ == Mode::Paths)
        return; // given in turn with the subfolders (givePaths)
    folder.firstFile = files_->size();
    folder.taken = true;
    for (ScannedFile& file : folder.files) {
        files_->push_back(std::move(file));
        if (mode_ == Mode::Details)
            ++run_.stepCounter;
    }
    run_.foundCount += int(folder.files.size());
    run_.foundAny |= !folder.files.empty();
    std::vector<ScannedFile>().swap(folder.files);
}
