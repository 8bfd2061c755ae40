// Loaded into the game by the soak (LD_PRELOAD): kills the process at an exact instant of the
// settings store's commits. WIG_SOAK_KILL_AT="write N" kills it just before its N-th write to
// the store's write-ahead log (a commit half written), "sync N" just after the N-th sync of that
// log (a commit made durable, before the game has told anyone). Other files pass untouched.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/types.h>
#include <unistd.h>

static const char LOG_SUFFIX[] = "settings.sqlite-wal";

enum Instant { NONE, BEFORE_WRITE, AFTER_SYNC };
static enum Instant instant = NONE;
static long target = 0;
static long seen = 0;

__attribute__((constructor)) static void readInstant(void) {
    const char* setting = getenv("WIG_SOAK_KILL_AT");
    char kind[8];
    if (!setting || sscanf(setting, "%7s %ld", kind, &target) != 2 || target < 1) return;
    if (strcmp(kind, "write") == 0) instant = BEFORE_WRITE;
    if (strcmp(kind, "sync") == 0) instant = AFTER_SYNC;
    // The game's forked helpers inherit the setting but never touch the store.
    unsetenv("WIG_SOAK_KILL_AT");
}

static int isStoreLog(int fd) {
    char link[64];
    char path[4096];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t length = readlink(link, path, sizeof path - 1);
    if (length < (ssize_t)(sizeof LOG_SUFFIX - 1)) return 0;
    path[length] = '\0';
    return strcmp(path + length - (sizeof LOG_SUFFIX - 1), LOG_SUFFIX) == 0;
}

static void count(enum Instant at, int fd) {
    if (instant == at && isStoreLog(fd) && ++seen == target) raise(SIGKILL);
}

#define NEXT(name) ((__typeof__(&name))dlsym(RTLD_NEXT, #name))

ssize_t write(int fd, const void* data, size_t size) {
    count(BEFORE_WRITE, fd);
    return NEXT(write)(fd, data, size);
}

ssize_t pwrite(int fd, const void* data, size_t size, off_t offset) {
    count(BEFORE_WRITE, fd);
    return NEXT(pwrite)(fd, data, size, offset);
}

ssize_t pwrite64(int fd, const void* data, size_t size, off64_t offset) {
    count(BEFORE_WRITE, fd);
    return NEXT(pwrite64)(fd, data, size, offset);
}

int fsync(int fd) {
    const int result = NEXT(fsync)(fd);
    count(AFTER_SYNC, fd);
    return result;
}

int fdatasync(int fd) {
    const int result = NEXT(fdatasync)(fd);
    count(AFTER_SYNC, fd);
    return result;
}
