/*
 * Maps relative resource paths to files under one root and keeps pictures, sounds and folder
 * listings in three tables behind one mutex. A lookup checks the path, searches its table under
 * the lock, reads the disk without it, then locks again to store the result if the root still
 * leads to the same file. Pictures are cached in encoded form with just their size read; Decode
 * produces the pixels anew on each call. Shared pointers already handed out outlive SetRoot and
 * ClearCache.
 */
#include "engine/resources/Resources.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <iterator>
#include <mutex>
#include <unordered_map>

#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include "engine/core/BoundedFile.h"
#include "engine/core/Log.h"
#include "engine/resources/OggDecoder.h"
#include "engine/resources/WavDecoder.h"

#ifndef STYLEDUEL_RESOURCE_ROOT
// A relative default, so it is resolved against the process's working directory.
#define STYLEDUEL_RESOURCE_ROOT "resources"
#endif

namespace engine {
namespace {

struct Cache {
    std::mutex mutex;
    std::filesystem::path root = STYLEDUEL_RESOURCE_ROOT;
    // A null entry records a path already found missing, so a miss is logged once.
    std::unordered_map<std::string, std::shared_ptr<const Picture>> pictures;
    std::unordered_map<std::string, std::shared_ptr<const Sound>> sounds;
    // Folder listings by folder and extension, kept as the pictures are (a missing folder too).
    std::unordered_map<std::string, std::optional<std::vector<std::string>>> folders;
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

// Content names resources by relative path; anything that could climb out of the root is refused.
bool IsSafe(std::string_view path) {
    // Joining an absolute path to the root would discard the root. An empty path passes here;
    // LoadCached rejects it separately.
    if (!path.empty() && (path.front() == '/' || path.front() == '\\')) return false;
    // This is a plain text search, so a harmless name such as "a..b" is refused too.
    if (path.find("..") != std::string_view::npos) return false;
    // System file calls end a name at the first null byte, so the file opened would differ from
    // the key it is cached under.
    if (path.find('\0') != std::string_view::npos) return false;
    return true;
}

std::string TrimTrailingSlashes(std::string_view path) {
    while (!path.empty() && path.back() == '/') path.remove_suffix(1);
    // "Avatar//" becomes "Avatar", and "/" becomes "", which stands for the root folder itself.
    return std::string(path);
}

std::optional<std::vector<uint8_t>> ReadFile(const std::filesystem::path& file) {
    std::vector<uint8_t> bytes;
    std::string error;
    if (!ReadBoundedFile(file.string(), kMaxContentFileBytes, bytes, error)) {
        // A missing file is an ordinary miss; anything else is worth a line.
        if (std::filesystem::exists(file)) Log::Warning("Resources: " + error);
        return std::nullopt;
    }
    return bytes;
}

// The whole name must be digits that fit 64 bits: "12" gives 12, while "", "12a" and an
// overflowing number give nothing.
std::optional<uint64_t> NumberOf(const std::string& name) {
    uint64_t value = 0;
    const char* end = name.data() + name.size();
    auto [ptr, error] = std::from_chars(name.data(), end, value);
    if (name.empty() || error != std::errc() || ptr != end || name.front() == '+' || name.front() == '-') {
        return std::nullopt;
    }
    return value;
}

// Numbers come first and by value, then the other names as text: "2", "10", "a". Equal values such
// as "07" and "7" are settled as text, so different names never tie and the sorted order is
// repeatable.
bool ComesBefore(const std::string& a, const std::string& b) {
    std::optional<uint64_t> numberA = NumberOf(a), numberB = NumberOf(b);
    if (numberA && numberB) return *numberA != *numberB ? *numberA < *numberB : a < b;
    if (numberA || numberB) return numberA.has_value();
    return a < b;
}

// Names of the files directly in `directory` ending in `extension`, without it, in display order.
std::optional<std::vector<std::string>> ReadFolder(const std::filesystem::path& directory, std::string_view folderPath,
                                                   std::string_view extension) {
    std::error_code error;
    std::filesystem::directory_iterator it(directory, error);
    if (error) {
        Log::Debug("Resources: no folder " + std::string(folderPath));
        return std::nullopt;
    }
    std::vector<std::string> names;
    // A read error partway ends the walk and keeps the names gathered so far.
    for (; it != std::filesystem::directory_iterator(); it.increment(error)) {
        if (error) break;
        const std::filesystem::path& entry = it->path();
        // The extension is compared exactly, so "a.PNG" is not listed under ".png"; a directory
        // named like a picture is skipped as well.
        if (entry.extension() != extension || !it->is_regular_file(error)) continue;
        names.push_back(entry.stem().string());
    }
    // Directory iteration has no defined order.
    std::sort(names.begin(), names.end(), ComesBefore);
    return names;
}

// ReadFolder of `folderPath` under the resource root, read once per folder and extension.
std::optional<std::vector<std::string>> ListFolder(std::string_view folderPath, std::string_view extension,
                                                   std::string& folder) {
    // Handed back to the caller, which builds the paths of the entries from this trimmed form.
    // Trimming comes before the check, so a trailing slash does no harm.
    folder = TrimTrailingSlashes(folderPath);
    if (!IsSafe(folder)) {
        Log::Warning("Resources: refused folder path outside the resource root: " + std::string(folderPath));
        return std::nullopt;
    }
    Cache& cache = TheCache();
    const std::string key = folder + '\n' + std::string(extension);
    std::filesystem::path directory;
    {
        std::lock_guard guard(cache.mutex);
        // The stored value may itself be empty, which answers for a folder already found missing.
        if (auto found = cache.folders.find(key); found != cache.folders.end()) return found->second;
        directory = cache.root / folder;
    }
    std::optional<std::vector<std::string>> names = ReadFolder(directory, folderPath, extension);
    std::lock_guard guard(cache.mutex);
    // As with files: a SetRoot meanwhile makes this listing stale, and it is not kept.
    if (cache.root / folder == directory) cache.folders.emplace(key, names);
    return names;
}

// One body serves pictures and sounds: `table` picks the member of Cache to use, and `decode`
// turns the file's bytes and key into an object, or null on failure. Refused paths are not stored,
// so each such call logs again.
template <typename T, typename Decode>
std::shared_ptr<const T> LoadCached(std::unordered_map<std::string, std::shared_ptr<const T>> Cache::*table,
                                    std::string_view path, std::string_view extension, std::string_view kind,
                                    Decode decode) {
    if (path.empty() || !IsSafe(path)) {
        Log::Warning("Resources: refused " + std::string(kind) + " path \"" + std::string(path) + "\"");
        return nullptr;
    }
    Cache& cache = TheCache();
    std::string key(path);
    std::filesystem::path file;
    {
        std::lock_guard guard(cache.mutex);
        auto found = (cache.*table).find(key);
        if (found != (cache.*table).end()) return found->second;
        // The extension is appended as text rather than replaced, so "a.b" leads to "a.b.png".
        file = cache.root / (key + std::string(extension));
    }
    // Decoding happens outside the lock so one large file does not hold up other threads.
    std::shared_ptr<const T> loaded;
    if (std::optional<std::vector<uint8_t>> bytes = ReadFile(file)) {
        loaded = decode(std::move(*bytes), key);
    } else {
        Log::Debug("Resources: no " + std::string(kind) + " at " + key);
    }
    std::lock_guard guard(cache.mutex);
    // A SetRoot meanwhile would make this result stale; it is then simply not cached.
    if (cache.root / (key + std::string(extension)) != file) return loaded;
    // A null result, from a missing or an undecodable file, is stored too. If another thread
    // stored the same key first, emplace keeps that entry and both callers share one object.
    auto [slot, inserted] = (cache.*table).emplace(key, loaded);
    return slot->second;
}

}  // namespace

void Resources::SetRoot(const std::filesystem::path& root) {
    Cache& cache = TheCache();
    std::lock_guard guard(cache.mutex);
    // The root and the tables change under one lock, so no lookup can pair the new root with an
    // old entry.
    cache.root = root;
    cache.pictures.clear();
    cache.sounds.clear();
    cache.folders.clear();
}

std::filesystem::path Resources::Root() {
    Cache& cache = TheCache();
    std::lock_guard guard(cache.mutex);
    return cache.root;
}

std::optional<std::filesystem::path> Resources::FileFor(std::string_view path, std::string_view extension) {
    if (!IsSafe(path)) {
        Log::Warning("Resources: refused path outside the resource root: " + std::string(path));
        return std::nullopt;
    }
    // Root() locks the mutex, which is not recursive, so this must not be called with it held. The
    // path is built without checking that the file exists.
    return Root() / (std::string(path) + std::string(extension));
}

std::shared_ptr<const Picture> Resources::LoadPicture(std::string_view path) {
    return LoadCached(
        &Cache::pictures, path, ".png", "picture",
        [](std::vector<uint8_t> bytes, const std::string& key) -> std::shared_ptr<const Picture> {
            int width = 0, height = 0, channels = 0;
            // Reads the header alone to learn the size; damage further into the file shows up in
            // Decode.
            if (!stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels) ||
                width <= 0 || height <= 0) {
                Log::Warning("Resources: cannot decode picture " + key + ": " + stbi_failure_reason());
                return nullptr;
            }
            auto picture = std::make_shared<Picture>();
            picture->path = key;
            picture->width = width;
            picture->height = height;
            picture->encoded = std::move(bytes);
            return picture;
        });
}

std::optional<Picture> Resources::Decode(const Picture& picture) {
    int width = 0, height = 0, channels = 0;
    // The final 4 asks for RGBA whatever the file holds, since MakeDecodedPicture reads four bytes
    // per pixel; `channels` still reports the file's own count.
    stbi_uc* pixels = stbi_load_from_memory(picture.encoded.data(), static_cast<int>(picture.encoded.size()), &width,
                                            &height, &channels, 4);
    if (pixels == nullptr || width != picture.width || height != picture.height) {
        Log::Warning("Resources: cannot decode picture " + picture.path + ": " +
                     (pixels ? "its size changed" : stbi_failure_reason()));
        // Also reached with a null pointer, which stbi_image_free accepts.
        stbi_image_free(pixels);
        return std::nullopt;
    }
    // Dress-up layers are whole-body canvases with a small garment on them.
    std::optional<Picture> decoded = MakeDecodedPicture(picture.path, width, height, pixels);
    // The decoded picture has its own copy of the pixels by now.
    stbi_image_free(pixels);
    return decoded;
}

std::vector<std::shared_ptr<const Picture>> Resources::LoadAllPictures(std::string_view folderPath) {
    std::vector<std::shared_ptr<const Picture>> pictures;
    std::string folder;
    std::optional<std::vector<std::string>> names = ListFolder(folderPath, ".png", folder);
    if (!names) return pictures;
    for (const std::string& name : *names) {
        // In the root folder the bare name is used, because "/name" would be refused as absolute.
        // Pictures that fail to load are left out, so the result can be shorter than CountPictures
        // says.
        if (auto picture = LoadPicture(folder.empty() ? name : folder + "/" + name)) pictures.push_back(picture);
    }
    return pictures;
}

// Counts file names from the listing without opening the files.
int Resources::CountPictures(std::string_view folderPath) {
    std::string folder;
    std::optional<std::vector<std::string>> names = ListFolder(folderPath, ".png", folder);
    return names ? static_cast<int>(names->size()) : 0;
}

std::shared_ptr<const Sound> Resources::LoadSound(std::string_view path) {
    // A sound is a .wav file, or (where the download is counted, as in the page) an .ogg one.
    std::string_view extension = ".wav";
    if (IsSafe(path) && !path.empty()) {
        std::error_code ec;
        std::filesystem::path root = Root();
        // The .wav file wins when both exist. With neither, the extension stays ".wav" and
        // LoadCached records the miss.
        if (!std::filesystem::exists(root / (std::string(path) + ".wav"), ec) &&
            std::filesystem::exists(root / (std::string(path) + ".ogg"), ec))
            extension = ".ogg";
    }
    // The table key has no extension, so a sound already cached under this path is returned
    // whichever extension was chosen above.
    return LoadCached(&Cache::sounds, path, extension, "sound",
                      [](const std::vector<uint8_t>& bytes, const std::string& key) -> std::shared_ptr<const Sound> {
                          std::string error;
                          std::optional<Sound> sound =
                              LooksLikeOgg(bytes) ? DecodeOgg(bytes, error) : DecodeWav(bytes, error);
                          if (!sound) {
                              Log::Warning("Resources: cannot decode sound " + key + ": " + error);
                              return nullptr;
                          }
                          sound->path = key;
                          return std::make_shared<const Sound>(std::move(*sound));
                      });
}

// Keeps the root. Recorded misses go as well, so a file added since then can be found on the next
// request.
void Resources::ClearCache() {
    Cache& cache = TheCache();
    std::lock_guard guard(cache.mutex);
    cache.pictures.clear();
    cache.sounds.clear();
    cache.folders.clear();
}

}  // namespace engine
