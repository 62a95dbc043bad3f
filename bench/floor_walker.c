// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The least work a detailed listing of a folder tree needs, as a yardstick for
// the command: getdents64 and fstatat over the tree, (folder, name, size,
// modification time) kept for every regular file, then one line per file,
// "PATH SIZE MTIME", in the byte order of the full paths.
//
//   floor_walker [-j THREADS] [-z] [-o FILE] DIR
//       -j 2 reads the folders with two threads (the two-thread floor);
//       -z ends each line with a zero byte instead of a newline, for trees
//       whose names hold newlines; -o writes to FILE instead of standard
//       output.
//
// Each folder's entries are sorted when it is read, a subfolder counting as
// NAME + "/"; writing the folders depth-first in that order gives exactly the
// order of the joined paths, with no sort of the whole list. Links are not
// followed; files that are neither regular nor folders are left out, as
// find -type f does.

#define _GNU_SOURCE
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <pthread.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

struct folder;

// A file or a subfolder; a subfolder's name ends with '/'.
struct entry {
    const char* name;
    uint32_t length;
    uint32_t isFolder;
    union {
        struct {
            int64_t size;
            int64_t mtime;
        } file;
        struct folder* sub;
    } u;
};

// A folder: its path (ending with '/') and its entries, sorted.
struct folder {
    char* path;
    uint32_t pathLength;
    uint32_t count;
    struct entry* entries;
};

// Bytes handed out from large blocks and never freed one by one: one arena
// per reading thread, so the threads share no allocator.
struct arena {
    char* next;
    size_t left;
};

enum { kBlock = 4 << 20 };

static void* take(struct arena* a, size_t bytes)
{
    bytes = (bytes + 7) & ~(size_t)7;
    if (bytes > a->left) {
        size_t size = bytes > kBlock ? bytes : kBlock;
        a->next = malloc(size);
        if (!a->next) {
            fputs("floor_walker: out of memory\n", stderr);
            exit(1);
        }
        a->left = size;
    }
    void* p = a->next;
    a->next += bytes;
    a->left -= bytes;
    return p;
}

// The folders still to read, first in first out, and how many are being read.
static struct {
    pthread_mutex_t lock;
    pthread_cond_t changed;
    struct folder** items;
    size_t head, tail, capacity;
    int busy;
} queue = {PTHREAD_MUTEX_INITIALIZER, PTHREAD_COND_INITIALIZER, NULL, 0, 0, 0, 0};

static void push(struct folder* f)
{
    if (queue.tail == queue.capacity) {
        queue.capacity = queue.capacity ? queue.capacity * 2 : 1024;
        queue.items = realloc(queue.items, queue.capacity * sizeof *queue.items);
        if (!queue.items) {
            fputs("floor_walker: out of memory\n", stderr);
            exit(1);
        }
    }
    queue.items[queue.tail++] = f;
}

struct linux_dirent64 {
    uint64_t d_ino;
    int64_t d_off;
    unsigned short d_reclen;
    unsigned char d_type;
    char d_name[];
};

static int compareEntries(const void* a, const void* b)
{
    const struct entry *x = a, *y = b;
    uint32_t n = x->length < y->length ? x->length : y->length;
    int c = memcmp(x->name, y->name, n);
    if (c)
        return c;
    return (x->length > y->length) - (x->length < y->length);
}

struct reader {
    struct arena arena;
    struct entry* found; // the folder being read, before it is sorted
    size_t capacity;
    char buffer[64 << 10];
};

// Reads one folder: its entries, each file's size and time, sorted; its
// subfolders are queued (the queue's lock is held by the caller of push).
static void readFolder(struct reader* r, struct folder* f)
{
    int fd = open(f->path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        fprintf(stderr, "floor_walker: %s: %s\n", f->path, strerror(errno));
        return;
    }
    size_t count = 0;
    for (;;) {
        long got = syscall(SYS_getdents64, fd, r->buffer, sizeof r->buffer);
        if (got <= 0) {
            if (got < 0)
                fprintf(stderr, "floor_walker: %s: %s\n", f->path, strerror(errno));
            break;
        }
        for (long at = 0; at < got;) {
            struct linux_dirent64* d = (struct linux_dirent64*)(r->buffer + at);
            at += d->d_reclen;
            const char* name = d->d_name;
            if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0)))
                continue;
            unsigned type = d->d_type;
            struct stat st;
            if (type == DT_UNKNOWN || type == DT_REG) {
                if (fstatat(fd, name, &st, AT_SYMLINK_NOFOLLOW) != 0)
                    continue; // gone since the folder was read
                type = S_ISREG(st.st_mode) ? DT_REG : S_ISDIR(st.st_mode) ? DT_DIR : DT_UNKNOWN;
            }
            if (type != DT_REG && type != DT_DIR)
                continue;
            if (count == r->capacity) {
                r->capacity = r->capacity ? r->capacity * 2 : 4096;
                r->found = realloc(r->found, r->capacity * sizeof *r->found);
                if (!r->found) {
                    fputs("floor_walker: out of memory\n", stderr);
                    exit(1);
                }
            }
            struct entry* e = &r->found[count++];
            size_t length = strlen(name);
            int isFolder = type == DT_DIR;
            char* copy = take(&r->arena, length + (size_t)isFolder);
            memcpy(copy, name, length);
            if (isFolder)
                copy[length] = '/';
            e->name = copy;
            e->length = (uint32_t)(length + (size_t)isFolder);
            e->isFolder = (uint32_t)isFolder;
            if (isFolder) {
                e->u.sub = NULL;
            } else {
                e->u.file.size = st.st_size;
                e->u.file.mtime = st.st_mtim.tv_sec;
            }
        }
    }
    close(fd);
    qsort(r->found, count, sizeof *r->found, compareEntries);
    f->entries = take(&r->arena, count * sizeof *f->entries);
    memcpy(f->entries, r->found, count * sizeof *f->entries);
    f->count = (uint32_t)count;
    for (size_t i = 0; i < count; ++i) {
        struct entry* e = &f->entries[i];
        if (!e->isFolder)
            continue;
        struct folder* sub = take(&r->arena, sizeof *sub);
        sub->pathLength = f->pathLength + e->length;
        sub->path = take(&r->arena, sub->pathLength + 1);
        memcpy(sub->path, f->path, f->pathLength);
        memcpy(sub->path + f->pathLength, e->name, e->length);
        sub->path[sub->pathLength] = 0;
        sub->count = 0;
        sub->entries = NULL;
        e->u.sub = sub;
    }
}

static void* readFolders(void* argument)
{
    struct reader* r = argument;
    pthread_mutex_lock(&queue.lock);
    for (;;) {
        while (queue.head == queue.tail && queue.busy > 0)
            pthread_cond_wait(&queue.changed, &queue.lock);
        if (queue.head == queue.tail)
            break; // nothing queued and nobody reading: done
        struct folder* f = queue.items[queue.head++];
        ++queue.busy;
        pthread_mutex_unlock(&queue.lock);
        readFolder(r, f);
        pthread_mutex_lock(&queue.lock);
        for (uint32_t i = 0; i < f->count; ++i)
            if (f->entries[i].isFolder)
                push(f->entries[i].u.sub);
        --queue.busy;
        pthread_cond_broadcast(&queue.changed);
    }
    pthread_mutex_unlock(&queue.lock);
    return NULL;
}

// The lines go out through one large buffer.
static struct {
    char data[1 << 20];
    size_t used;
} out;

static void flush(void)
{
    for (size_t done = 0; done < out.used;) {
        ssize_t n = write(1, out.data + done, out.used - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            perror("floor_walker: write");
            exit(1);
        }
        done += (size_t)n;
    }
    out.used = 0;
}

static void put(const char* bytes, size_t length)
{
    if (length > sizeof out.data - out.used) {
        flush();
        if (length > sizeof out.data) {
            for (size_t done = 0; done < length;) {
                ssize_t n = write(1, bytes + done, length - done);
                if (n < 0) {
                    perror("floor_walker: write");
                    exit(1);
                }
                done += (size_t)n;
            }
            return;
        }
    }
    memcpy(out.data + out.used, bytes, length);
    out.used += length;
}

static void putNumber(int64_t value)
{
    char digits[24];
    char *end = digits + sizeof digits, *p = end;
    uint64_t v = value < 0 ? (uint64_t)0 - (uint64_t)value : (uint64_t)value;
    do {
        *--p = (char)('0' + v % 10);
        v /= 10;
    } while (v);
    if (value < 0)
        *--p = '-';
    put(p, (size_t)(end - p));
}

static char lineEnd = '\n';

static void writeFolder(const struct folder* f)
{
    for (uint32_t i = 0; i < f->count; ++i) {
        const struct entry* e = &f->entries[i];
        if (e->isFolder) {
            writeFolder(e->u.sub);
            continue;
        }
        put(f->path, f->pathLength);
        put(e->name, e->length);
        put(" ", 1);
        putNumber(e->u.file.size);
        put(" ", 1);
        putNumber(e->u.file.mtime);
        put(&lineEnd, 1);
    }
}

int main(int argc, char** argv)
{
    int threads = 1;
    int opt;
    const char* output = NULL;
    while ((opt = getopt(argc, argv, "j:zo:")) != -1) {
        if (opt == 'j') {
            threads = atoi(optarg);
        } else if (opt == 'z') {
            lineEnd = 0;
        } else if (opt == 'o') {
            output = optarg;
        } else {
            fputs("usage: floor_walker [-j THREADS] [-z] [-o FILE] DIR\n", stderr);
            return 2;
        }
    }
    if (optind + 1 != argc || threads < 1 || threads > 64) {
        fputs("usage: floor_walker [-j THREADS] [-z] [-o FILE] DIR\n", stderr);
        return 2;
    }

    if (output) {
        int fd = open(output, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0 || dup2(fd, 1) < 0) {
            fprintf(stderr, "floor_walker: %s: %s\n", output, strerror(errno));
            return 1;
        }
        close(fd);
    }
    const char* dir = argv[optind];
    size_t length = strlen(dir);
    struct folder root = {malloc(length + 2), 0, 0, NULL};
    if (!root.path)
        return 1;
    memcpy(root.path, dir, length);
    if (length == 0 || dir[length - 1] != '/')
        root.path[length++] = '/';
    root.path[length] = 0;
    root.pathLength = (uint32_t)length;
    push(&root);

    struct reader** readers = calloc((size_t)threads, sizeof *readers);
    pthread_t* ids = calloc((size_t)threads, sizeof *ids);
    if (!readers || !ids)
        return 1;
    for (int i = 0; i < threads; ++i) {
        readers[i] = calloc(1, sizeof **readers);
        if (!readers[i])
            return 1;
    }
    for (int i = 1; i < threads; ++i)
        if (pthread_create(&ids[i], NULL, readFolders, readers[i]) != 0) {
            fputs("floor_walker: cannot start a thread\n", stderr);
            return 1;
        }
    readFolders(readers[0]);
    for (int i = 1; i < threads; ++i)
        pthread_join(ids[i], NULL);

    writeFolder(&root);
    flush();
    return 0;
}
