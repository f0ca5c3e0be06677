/*
 * Loads scenes by name, either at once or from a queue that ProcessLoads drains one request per
 * call. Both ways end in Build, which asks the factory for the scene, makes it the active one and
 * then raises sceneLoaded. The factory must be set before a load can succeed. A queued load
 * reports back through the AsyncOperation it shares with its caller.
 */
#include "engine/core/SceneManager.h"

#include <deque>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

struct Request {
    std::string name;
    int64_t frame;
    std::shared_ptr<AsyncOperation> op;
};

struct State {
    std::vector<std::string> buildList;
    SceneFactory factory;
    std::deque<Request> requests;
};

State& S() {
    static State s;
    return s;
}

bool Build(const std::string& name, const std::shared_ptr<AsyncOperation>& op) {
    State& s = S();
    if (!s.factory) {
        Log::Error("no scene factory: cannot load scene " + name);
        return false;
    }
    std::string error;
    // The new scene is built before the old one is replaced, so a failed build leaves the active
    // scene up.
    std::unique_ptr<Scene> scene = s.factory(name, SceneManager::BuildIndexOf(name), error);
    if (!scene) {
        Log::Error("scene " + name + " failed to load: " + error);
        // A scene the factory could not build also counts as done, so a sequence waiting on isDone
        // goes on; `failed` tells the two outcomes apart.
        if (op) op->failed = true, op->isDone = true, op->progress = 1;
        return false;
    }
    Runtime::ReplaceActiveScene(std::move(scene));
    // Marked done before the event, so a sceneLoaded handler already sees a finished load.
    if (op) op->progress = 1, op->isDone = true;
    SceneManager::sceneLoaded.Raise(name);
    return true;
}

}  // namespace

void SceneManager::SetBuildList(std::vector<std::string> sceneNames) { S().buildList = std::move(sceneNames); }
const std::vector<std::string>& SceneManager::BuildList() { return S().buildList; }

int SceneManager::BuildIndexOf(const std::string& name) {
    const auto& list = S().buildList;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == name) return static_cast<int>(i);
    return -1;
}

void SceneManager::SetSceneFactory(SceneFactory factory) { S().factory = std::move(factory); }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    op->progress = 0.1f;
    S().requests.push_back({name, Time::frameCount(), op});
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    const auto& list = S().buildList;
    // A bad index is never queued: the caller gets an operation that is already done and failed,
    // not null.
    if (buildIndex < 0 || buildIndex >= static_cast<int>(list.size())) {
        Log::Error("no scene with build index " + std::to_string(buildIndex));
        auto op = std::make_shared<AsyncOperation>();
        op->failed = op->isDone = true;
        op->progress = 1;
        return op;
    }
    return LoadSceneAsync(list[buildIndex]);
}

bool SceneManager::LoadScene(const std::string& name) {
    if (Runtime::RefuseWhileBusy("SceneManager::LoadScene", "SceneManager::LoadSceneAsync")) return false;
    return Build(name, nullptr);
}

std::string SceneManager::ActiveSceneName() {
    Scene* scene = Runtime::ActiveScene();
    return scene ? scene->name() : "";
}

void SceneManager::ProcessLoads() {
    auto& requests = S().requests;
    // Requests stand in call order, so checking the front is enough. Two loads asked for in frame
    // 10 are built in frames 11 and 12.
    if (requests.empty() || requests.front().frame >= Time::frameCount()) return;
    // Taken off the queue before Build, because the factory or a sceneLoaded handler may queue
    // further loads meanwhile.
    Request request = std::move(requests.front());
    requests.pop_front();
    request.op->progress = 0.9f;
    Build(request.name, request.op);
}

void SceneManager::Reset() { S().requests.clear(); }
size_t SceneManager::PendingLoads() { return S().requests.size(); }

}  // namespace engine
