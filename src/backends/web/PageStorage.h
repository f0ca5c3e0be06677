#pragma once

namespace web {

/// The player's data folder in the page: an IndexedDB-backed folder, read back before the game
/// boots (by the page's start-up script). Every write into it marks it changed; Flush copies a
/// changed folder to IndexedDB, at most one copy at a time, so several commits in one frame
/// cost one copy. The page flushes too when it is hidden or closed.
class PageStorage {
public:
    /// The folder the page keeps across visits.
    static constexpr const char* kDataDir = "/data";
    /// Starts a copy to IndexedDB when something changed since the last one. Once per frame.
    static void Flush();
};

}  // namespace web
