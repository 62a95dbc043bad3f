#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Quarnel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# A folder that does not answer, as a dead network share: mounts at MOUNT a
# tree with "a.mp3" and a folder "slow" whose listing answers only after
# SECONDS. Runs in the foreground until it is ended.
import errno
import stat
import sys
import time

from fusepy import FUSE, FuseOSError, Operations


class StuckFolder(Operations):
    def __init__(self, seconds):
        self.seconds = seconds
        self.now = time.time()

    def getattr(self, path, fh=None):
        times = dict(st_atime=self.now, st_mtime=self.now, st_ctime=self.now)
        if path in ('/', '/slow'):
            return dict(st_mode=stat.S_IFDIR | 0o755, st_nlink=2, **times)
        if path in ('/a.mp3', '/slow/b.mp3'):
            return dict(st_mode=stat.S_IFREG | 0o644, st_nlink=1, st_size=3, **times)
        raise FuseOSError(errno.ENOENT)

    def readdir(self, path, fh):
        if path == '/':
            return ['.', '..', 'a.mp3', 'slow']
        if path == '/slow':
            time.sleep(self.seconds)
            return ['.', '..', 'b.mp3']
        raise FuseOSError(errno.ENOENT)


if __name__ == '__main__':
    FUSE(StuckFolder(float(sys.argv[2])), sys.argv[1], foreground=True)
