// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

// A pass-through file system that shows a folder with every inode number above 2^32, as large
// disks and network file systems give them: a 32-bit stat() of any file on it fails with
// EOVERFLOW, so a program built without 64-bit file offsets and inodes cannot open its files
// there. Each request runs with the caller's file-system user and group, so that ownership and
// permissions hold as on the folder itself. Runs in the foreground on one thread; as root only.
//   inode64fs <backing folder> <mount point>
#define FUSE_USE_VERSION 31
#define _GNU_SOURCE

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <fuse.h>
#include <grp.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

// Every inode number this file system reports is OR-ed with this bit. A backing inode below 2^40
// gains 2^40, so 1234 shows as 1099511629010, well above 2^32.
static const uint64_t kHigh = UINT64_C(1) << 40;
// The backing folder as an O_PATH descriptor, opened in main before fuse_main. Every *at call
// resolves its path against it; it stays -1 until then.
static int backing = -1;

// FUSE paths begin with "/", so dropping it makes them relative to `backing`. The root "/" becomes
// "." because an empty path would not name the folder.
static const char *Relative(const char *path) { return path[1] ? path + 1 : "."; }

// Runs as the caller; back to root for the library's own work.
static void AsCaller(void) {
  // Only the file-system identity changes, so the kernel checks permissions and sets ownership of
  // new nodes as for the requesting process. Each AsCaller must be paired with Done.
  struct fuse_context *context = fuse_get_context();
  setfsgid(context->gid);
  setfsuid(context->uid);
}
static int Done(int result) {
  // Converts a libc result to FUSE's convention: any negative result becomes -errno, and any other
  // becomes 0, so a descriptor such as 5 returns 0. errno is read before the identity is switched
  // back to root.
  int error = result < 0 ? -errno : 0;
  setfsuid(0);
  setfsgid(0);
  return error;
}

static void *Init(struct fuse_conn_info *connection, struct fuse_config *config) {
  (void)connection;
  // use_ino passes our st_ino through instead of numbers the library makes up, which is what
  // exposes the high inodes. nullpath_ok lets handle-based calls get a NULL path. hard_remove
  // drops an unlinked open file at once instead of hiding it. The zero timeouts stop the kernel
  // caching entries and attributes, so every lookup and stat comes back here.
  config->use_ino = 1;
  config->nullpath_ok = 1;
  config->hard_remove = 1;
  config->entry_timeout = 0;
  config->attr_timeout = 0;
  config->negative_timeout = 0;
  return NULL;
}

static int GetAttr(const char *path, struct stat *info, struct fuse_file_info *file) {
  AsCaller();
  // With an open handle the descriptor is used, since the path may be NULL. AT_SYMLINK_NOFOLLOW
  // makes a link report itself, as lstat does.
  int result = file ? fstat((int)file->fh, info) : fstatat(backing, Relative(path), info, AT_SYMLINK_NOFOLLOW);
  info->st_ino |= kHigh;
  return Done(result);
}

static int ReadLink(const char *path, char *buffer, size_t size) {
  AsCaller();
  // At most size - 1 bytes are read, so the NUL that FUSE expects always fits. A longer target is
  // cut short.
  ssize_t length = readlinkat(backing, Relative(path), buffer, size - 1);
  if (length >= 0) buffer[length] = '\0';
  return Done(length < 0 ? -1 : 0);
}

static int OpenDir(const char *path, struct fuse_file_info *file) {
  AsCaller();
  int fd = openat(backing, Relative(path), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // On success fdopendir owns fd, and closedir in ReleaseDir closes it. On failure fd is closed
  // here.
  DIR *folder = fd < 0 ? NULL : fdopendir(fd);
  if (!folder && fd >= 0) close(fd);
  // The DIR pointer travels in fh as an integer, and ReadDir and ReleaseDir cast it back.
  file->fh = (uint64_t)(uintptr_t)folder;
  return Done(folder ? 0 : -1);
}
static int ReadDir(const char *path, void *buffer, fuse_fill_dir_t fill, off_t offset,
                   struct fuse_file_info *file, enum fuse_readdir_flags flags) {
  (void)path, (void)offset, (void)flags;
  DIR *folder = (DIR *)(uintptr_t)file->fh;
  // Offsets are ignored and 0 is passed to fill, so each call rewinds and hands over the whole
  // listing from the top. It stops when fill reports the buffer full.
  rewinddir(folder);
  for (struct dirent *entry; (entry = readdir(folder)) != NULL;) {
    // Only the inode and file type are given here; DTTOIF turns d_type into st_mode type bits. The
    // full attributes come from GetAttr.
    struct stat info = {0};
    info.st_ino = entry->d_ino | kHigh;
    info.st_mode = (mode_t)DTTOIF(entry->d_type);
    if (fill(buffer, entry->d_name, &info, 0, 0)) break;
  }
  return 0;
}
static int ReleaseDir(const char *path, struct fuse_file_info *file) {
  (void)path;
  closedir((DIR *)(uintptr_t)file->fh);
  return 0;
}

static int MakeNode(const char *path, mode_t mode, dev_t device) {
  AsCaller();
  // Runs as the caller and, with umask(0) in main, takes `mode` as given. The new node gets the
  // caller's owner and group.
  return Done(mknodat(backing, Relative(path), mode, device));
}
static int MakeFolder(const char *path, mode_t mode) {
  AsCaller();
  return Done(mkdirat(backing, Relative(path), mode));
}
static int Unlink(const char *path) {
  AsCaller();
  return Done(unlinkat(backing, Relative(path), 0));
}
static int RemoveFolder(const char *path) {
  AsCaller();
  return Done(unlinkat(backing, Relative(path), AT_REMOVEDIR));
}
static int SymLink(const char *target, const char *path) {
  AsCaller();
  return Done(symlinkat(target, backing, Relative(path)));
}
static int Rename(const char *from, const char *to, unsigned int flags) {
  AsCaller();
  // `flags` go straight to renameat2, so the kernel acts on or refuses them.
  return Done(renameat2(backing, Relative(from), backing, Relative(to), flags));
}
static int Link(const char *from, const char *to) {
  AsCaller();
  return Done(linkat(backing, Relative(from), backing, Relative(to), 0));
}
static int ChangeMode(const char *path, mode_t mode, struct fuse_file_info *file) {
  AsCaller();
  return Done(file ? fchmod((int)file->fh, mode) : fchmodat(backing, Relative(path), mode, 0));
}
static int ChangeOwner(const char *path, uid_t user, gid_t group, struct fuse_file_info *file) {
  AsCaller();
  return Done(file ? fchown((int)file->fh, user, group)
                   : fchownat(backing, Relative(path), user, group, AT_SYMLINK_NOFOLLOW));
}
static int Truncate(const char *path, off_t size, struct fuse_file_info *file) {
  AsCaller();
  if (file) return Done(ftruncate((int)file->fh, size));
  // Without a handle, the file is opened write-only just for this. errno is saved across close so
  // that Done reports the open or ftruncate error.
  int fd = openat(backing, Relative(path), O_WRONLY | O_CLOEXEC);
  int result = fd < 0 ? -1 : ftruncate(fd, size);
  int error = errno;
  if (fd >= 0) close(fd);
  errno = error;
  return Done(result);
}
static int SetTimes(const char *path, const struct timespec times[2], struct fuse_file_info *file) {
  AsCaller();
  return Done(file ? futimens((int)file->fh, times)
                   : utimensat(backing, Relative(path), times, AT_SYMLINK_NOFOLLOW));
}
static int Create(const char *path, mode_t mode, struct fuse_file_info *file) {
  AsCaller();
  int fd = openat(backing, Relative(path), file->flags | O_CLOEXEC, mode);
  file->fh = (uint64_t)fd;
  return Done(fd);
}
static int Open(const char *path, struct fuse_file_info *file) {
  AsCaller();
  int fd = openat(backing, Relative(path), file->flags | O_CLOEXEC);
  file->fh = (uint64_t)fd;
  return Done(fd);
}
// Read and Write skip AsCaller: access was checked when Open ran as the caller. They return byte
// counts, which Done would flatten to 0.
static int Read(const char *path, char *buffer, size_t size, off_t offset, struct fuse_file_info *file) {
  (void)path;
  ssize_t got = pread((int)file->fh, buffer, size, offset);
  return got < 0 ? -errno : (int)got;
}
static int Write(const char *path, const char *buffer, size_t size, off_t offset,
                 struct fuse_file_info *file) {
  (void)path;
  ssize_t put = pwrite((int)file->fh, buffer, size, offset);
  return put < 0 ? -errno : (int)put;
}
static int StatFs(const char *path, struct statvfs *info) {
  (void)path;
  return fstatvfs(backing, info) < 0 ? -errno : 0;
}
static int Release(const char *path, struct fuse_file_info *file) {
  (void)path;
  close((int)file->fh);
  return 0;
}
static int Sync(const char *path, int dataOnly, struct fuse_file_info *file) {
  (void)path;
  // A nonzero dataOnly asks for fdatasync, which may skip metadata; otherwise fsync is used.
  return (dataOnly ? fdatasync((int)file->fh) : fsync((int)file->fh)) < 0 ? -errno : 0;
}

// Callbacks left out stay NULL, and the library answers those requests itself. With
// default_permissions the kernel checks mode bits from GetAttr, so no access callback is given.
static const struct fuse_operations kOperations = {
    .init = Init,
    .getattr = GetAttr,
    .readlink = ReadLink,
    .opendir = OpenDir,
    .readdir = ReadDir,
    .releasedir = ReleaseDir,
    .mknod = MakeNode,
    .mkdir = MakeFolder,
    .unlink = Unlink,
    .rmdir = RemoveFolder,
    .symlink = SymLink,
    .rename = Rename,
    .link = Link,
    .chmod = ChangeMode,
    .chown = ChangeOwner,
    .truncate = Truncate,
    .utimens = SetTimes,
    .create = Create,
    .open = Open,
    .read = Read,
    .write = Write,
    .statfs = StatFs,
    .release = Release,
    .fsync = Sync,
};

int main(int argc, char **argv) {
  // Exit status 2 means wrong usage, and 1 means setup failed.
  if (argc != 3) {
    fprintf(stderr, "usage: inode64fs <backing folder> <mount point>\n");
    return 2;
  }
  backing = open(argv[1], O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (backing < 0) {
    perror(argv[1]);
    return 1;
  }
  // The kernel has applied the caller's umask already; the caller's groups alone decide access.
  umask(0);
  // Drops root's supplementary groups, so they grant nothing once fsuid and fsgid become the
  // caller's.
  if (setgroups(0, NULL) != 0) {
    perror("setgroups");
    return 1;
  }
  // -f keeps it in the foreground. -s runs one thread, so the identity one request switches to is
  // never mixed with another's. allow_other opens the mount to users other than root. fsname and
  // subtype name it in mount listings.
  char *fuseArguments[] = {argv[0], "-f", "-s", "-o",
                           "allow_other,default_permissions,fsname=inode64,subtype=inode64", argv[2], NULL};
  // 6 counts the arguments before the closing NULL.
  return fuse_main(6, fuseArguments, &kOperations, NULL);
}
