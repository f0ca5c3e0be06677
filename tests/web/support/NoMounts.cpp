// The WebAssembly C library declares mount and umount2 but has neither; the tests that make
// scratch mounts find them failing and skip, as they do on a machine without root.
#include <sys/mount.h>

#include <cerrno>

extern "C" int mount(const char*, const char*, const char*, unsigned long, const void*) {
    errno = ENOSYS;
    return -1;
}

extern "C" int umount2(const char*, int) {
    errno = ENOSYS;
    return -1;
}
