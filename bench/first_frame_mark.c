/* Preloaded into the game by bench_whole_process to stamp the moment the first frame is drawn,
 * without a hook in the game: headless, the screenshot's PNG encoder starts right after the
 * software renderer has finished the frame; in the window, updating the window surface (or
 * SDL_RenderPresent, with an SDL renderer) puts it on screen.
 * The stamp is CLOCK_MONOTONIC, the clock the measuring script reads before it starts the
 * process, written once to the file named by STYLEDUEL_FIRST_FRAME_MARK. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static void Mark(const char* what) {
    static int marked = 0;
    if (marked) return;
    marked = 1;
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    const char* path = getenv("STYLEDUEL_FIRST_FRAME_MARK");
    FILE* out = path ? fopen(path, "w") : NULL;
    if (!out) return;
    fprintf(out, "%s %lld.%09ld\n", what, (long long)now.tv_sec, now.tv_nsec);
    fclose(out);
}

typedef void* (*CreateWriteStruct)(const char*, void*, void*, void*);
void* png_create_write_struct(const char* version, void* errorPtr, void* errorFn, void* warnFn) {
    Mark("drawn");
    CreateWriteStruct next = (CreateWriteStruct)dlsym(RTLD_NEXT, "png_create_write_struct");
    return next ? next(version, errorPtr, errorFn, warnFn) : NULL;
}

typedef void (*RenderPresent)(void*);
void SDL_RenderPresent(void* renderer) {
    RenderPresent next = (RenderPresent)dlsym(RTLD_NEXT, "SDL_RenderPresent");
    if (next) next(renderer);
    Mark("presented");
}

typedef int (*UpdateWindowSurface)(void*);
int SDL_UpdateWindowSurface(void* window) {
    UpdateWindowSurface next = (UpdateWindowSurface)dlsym(RTLD_NEXT, "SDL_UpdateWindowSurface");
    int result = next ? next(window) : -1;
    Mark("presented");
    return result;
}

typedef int (*UpdateWindowSurfaceRects)(void*, const void*, int);
int SDL_UpdateWindowSurfaceRects(void* window, const void* rects, int count) {
    UpdateWindowSurfaceRects next = (UpdateWindowSurfaceRects)dlsym(RTLD_NEXT, "SDL_UpdateWindowSurfaceRects");
    int result = next ? next(window, rects, count) : -1;
    Mark("presented");
    return result;
}
