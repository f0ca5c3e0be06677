#include "backends/web/PageStorage.h"

#include <emscripten.h>

namespace web {
namespace {

// The JavaScript bodies below are not C++: the formatter leaves them as written.
// clang-format off
EM_JS(void, FlushStorage, (), { StyleDuelPage.storage.flush(); });
// clang-format on

}  // namespace

void PageStorage::Flush() { FlushStorage(); }

}  // namespace web
