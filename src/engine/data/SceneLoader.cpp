/*
 * Builds object trees from content JSON and writes live trees back to the same form. A build has
 * two passes: Create makes objects and components and queues the components in `pending`, then
 * ReadFields fills them in, so a reference may name an object that comes later in the file. Errors
 * gather in the shared ContentBuild, and a single one drops the whole build before anything is
 * attached to a scene. Copying a live object takes the same route: serialise, build, attach. The
 * JSON has to stay alive until ReadFields is done, because the queue holds pointers into it.
 */
#include "engine/data/SceneLoader.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string_view>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/data/DataAsset.h"
#include "engine/data/LoadContext.h"
#include "engine/data/TypeRegistry.h"

namespace engine {
namespace detail {

// Views, so that a key is told apart by its length before its characters are compared.
constexpr std::string_view kObjectKeys[] = {"name",  "active",     "tag",      "position", "rotation",
                                            "scale", "components", "children", "template"};

/// One file's worth of objects being built: its roots (for path lookups) and the component
/// fields still to read.
struct ContentBuild {
    std::string file;
    std::vector<std::string> errors;
    // Targets outside the tree being copied, indexed by the number in a {"$ext": n} value. Set
    // only while copying a live object; otherwise such a value resolves to null.
    std::vector<const GameObject*>* externals = nullptr;
    int templateDepth = 0;

    // The objects that the first part of a path is matched against. The roots of a scene share one
    // scope; a template instance gets its own, so a template's paths do not see the scene around
    // it.
    struct Scope {
        std::vector<GameObject*> roots;
    };
    // Plain pointers: the component is owned by its object, and `json` points into a document that
    // must outlive ReadFields.
    struct Pending {
        Component* component;
        const Json* json;
        std::shared_ptr<Scope> scope;
        uint32_t file;        // in files
        uint32_t objectPath;  // in objectPaths
    };
    std::vector<Pending> pending;
    // The names the field reading reports errors with, each kept once for the components that
    // follow one another on an object or in a file.
    std::vector<std::string> files;
    std::vector<std::string> objectPaths;

    // Compares with the last entry only, which is enough because an object's components are queued
    // one after another, before those of its children. Object A with two components and its child
    // A/B with one give the list {"A", "A/B"} and the indices 0, 0 and 1.
    static uint32_t Keep(std::vector<std::string>& list, const std::string& text) {
        if (list.empty() || list.back() != text) list.push_back(text);
        return static_cast<uint32_t>(list.size() - 1);
    }
    std::vector<std::shared_ptr<const Json>> ownedJson;  // template documents kept alive until fields are read

    /// The keys a template instance overrides on the template's root object.
    static constexpr const char* kOverridable[] = {"name", "active", "tag", "position", "rotation", "scale"};

    /// `key` of an object description: from `overrides` (a template instance) when it has
    /// it, else from `j`; null when neither has it.
    static const Json* Key(const Json& j, const Json* overrides, const char* key) {
        if (overrides) {
            if (auto it = overrides->find(key); it != overrides->end()) return &*it;
        }
        auto it = j.find(key);
        return it != j.end() ? &*it : nullptr;
    }

    void Error(const std::string& where, const std::string& what) {
        errors.push_back(file + (where.empty() ? "" : ": object " + where) + ": " + what);
    }

    // Matches the part before the first slash against the root names and leaves the rest to
    // FindChild: "Canvas/Panel/Title" looks for a root Canvas, then for "Panel/Title" below it.
    // When roots share a name, the search moves on to the next one if the child is not found.
    GameObject* Resolve(const Scope& scope, const Json& value) const {
        if (value.is_object() && value.contains("$ext") && externals) {
            size_t index = value["$ext"].get<size_t>();
            return index < externals->size() ? const_cast<GameObject*>((*externals)[index]) : nullptr;
        }
        if (!value.is_string()) return nullptr;
        std::string path = value.get<std::string>();
        size_t slash = path.find('/');
        std::string first = path.substr(0, slash);
        for (GameObject* root : scope.roots) {
            if (root->name() != first) continue;
            if (slash == std::string::npos) return root;
            if (GameObject* found = root->FindChild(path.substr(slash + 1))) return found;
        }
        return nullptr;
    }

    bool ReadTransform(GameObject& object, const Json& j, const Json* overrides, const std::string& path) {
        LoadContext ctx;
        ctx.file = file;
        ctx.objectPath = path;
        ctx.errors = &errors;
        bool ok = true;
        Transform& t = object.transform();
        if (const Json* position = Key(j, overrides, "position")) {
            ctx.field = "position";
            Vector3 p;
            if ((ok = FieldCodec<Vector3>::Read(*position, p, ctx) && ok)) t.localPosition(p);
        }
        if (const Json* rotation = Key(j, overrides, "rotation")) {
            ctx.field = "rotation";
            float r = 0;
            // Read stands before `&& ok`, so this field is still read, and its errors reported,
            // after the position failed; the value is stored only if both succeeded.
            if ((ok = FieldCodec<float>::Read(*rotation, r, ctx) && ok)) t.localRotation(r);
        }
        if (const Json* scale = Key(j, overrides, "scale")) {
            ctx.field = "scale";
            const Json& s = *scale;
            // A single number scales x and y and leaves z at 1: 2 gives (2, 2, 1). Two numbers do
            // so per axis: [2, 3] gives (2, 3, 1).
            if (s.is_number()) {
                float v = s.get<float>();
                t.localScale({v, v, 1});
            } else {
                Vector3 v{1, 1, 1};
                v.z = 1;
                if (s.is_array() && s.size() == 2) {
                    Vector2 xy;
                    if ((ok = FieldCodec<Vector2>::Read(s, xy, ctx) && ok)) t.localScale({xy.x, xy.y, 1});
                } else if ((ok = FieldCodec<Vector3>::Read(s, v, ctx) && ok)) {
                    t.localScale(v);
                }
            }
        }
        return ok;
    }

    /// Creates the object described by `j` (and its subtree), with the keys of `overrides`
    /// (a template instance's) in place of its own; fields are read later.
    std::unique_ptr<GameObject> Create(const Json& j, const std::string& parentPath,
                                       const std::shared_ptr<Scope>& scope, const std::string& fileName,
                                       const Json* overrides = nullptr) {
        if (!j.is_object()) {
            Error(parentPath, "an object must be a JSON object");
            return nullptr;
        }
        // Handed over before the key check, because an instance takes a different set of keys.
        // `overrides` need not be passed on: CreateFromTemplate has already merged them into a
        // document that has a template key.
        if (j.contains("template")) return CreateFromTemplate(j, parentPath, scope, fileName);
        for (auto it = j.begin(); it != j.end(); ++it) {
            bool known = false;
            for (std::string_view k : kObjectKeys) known = known || it.key() == k;
            if (!known) Error(parentPath, "unknown object key \"" + it.key() + "\"");
        }
        const Json* nameKey = Key(j, overrides, "name");
        std::string name = nameKey && nameKey->is_string() ? nameKey->get<std::string>() : "GameObject";
        std::string path = parentPath.empty() ? name : parentPath + "/" + name;
        auto object = std::make_unique<GameObject>(name);
        if (const Json* active = Key(j, overrides, "active")) {
            if (!active->is_boolean())
                Error(path, "field active: expected true or false");
            else
                object->activeSelf_ = active->get<bool>();
        }
        if (const Json* tag = Key(j, overrides, "tag")) {
            if (!tag->is_string())
                Error(path, "field tag: expected a string");
            else
                object->tag(tag->get<std::string>());
        }
        // ReadTransform takes the file name for its messages from `file`, so that is switched to
        // the file this object is written in, which is the template's for objects inside a
        // template.
        std::string savedFile = file;
        file = fileName;
        ReadTransform(*object, j, overrides, path);
        file = savedFile;
        // Components and children come from `j` alone; the children an instance adds are created
        // by CreateFromTemplate once this call returns.
        if (j.contains("components")) {
            const Json& list = j["components"];
            if (!list.is_array())
                Error(path, "components must be a list");
            else
                for (const Json& cj : list) CreateComponent(*object, cj, path, scope, fileName);
        }
        if (j.contains("children")) {
            const Json& list = j["children"];
            if (!list.is_array()) {
                Error(path, "children must be a list");
            } else {
                for (const Json& child : list) {
                    auto c = Create(child, path, scope, fileName);
                    if (c) {
                        // Linked by hand, as the tree is not in a scene yet; Attach or AddRoot
                        // later brings it in as a whole, by its topmost object.
                        c->parent_ = object.get();
                        object->children_.push_back(std::move(c));
                    }
                }
            }
        }
        return object;
    }

    void CreateComponent(GameObject& object, const Json& cj, const std::string& path,
                         const std::shared_ptr<Scope>& scope, const std::string& fileName) {
        const auto typeKey = cj.find("type");
        if (typeKey == cj.end() || !typeKey->is_string()) {
            Error(path, "a component needs a \"type\"");
            return;
        }
        const std::string& type = typeKey->get_ref<const std::string&>();
        const TypeInfo* info = TypeRegistry::Find(type);
        // A registered type without createComponent, such as an abstract base, is reported as
        // unknown too.
        if (!info || !info->createComponent) {
            Error(path, "unknown component type \"" + type + "\"");
            return;
        }
        std::unique_ptr<Component> component = info->createComponent();
        Component* raw = component.get();
        raw->gameObject_ = &object;
        if (cj.contains("enabled")) {
            if (cj["enabled"].is_boolean())
                raw->enabled_ = cj["enabled"].get<bool>();
            else
                Error(path, type + ".enabled: expected true or false");
        }
        object.components_.push_back(std::move(component));
        pending.push_back({raw, &cj, scope, Keep(files, fileName), Keep(objectPaths, path)});
    }

    // Loads the template's document and runs it through Create with a scope of its own, then adds
    // the children listed by the instance. Each return after the depth count has gone up brings it
    // down again, or later siblings would start too deep.
    std::unique_ptr<GameObject> CreateFromTemplate(const Json& j, const std::string& parentPath,
                                                   const std::shared_ptr<Scope>&, const std::string& fileName) {
        if (!j["template"].is_string()) {
            Error(parentPath, "template must be a template name");
            return nullptr;
        }
        std::string name = j["template"].get<std::string>();
        // Counts the templates open inside one another: 16 levels load, the 17th fails. Without a
        // limit, a template that contains itself would recurse until the stack ran out.
        if (++templateDepth > 16) {
            Error(parentPath, "templates nest too deep (a template that includes itself?) at " + name);
            --templateDepth;
            return nullptr;
        }
        std::string templateFile = ContentPaths::Template(name);
        std::string error;
        std::shared_ptr<const Json> doc = ReadJsonDocument(templateFile, error);
        if (!doc) {
            errors.push_back(fileName + ": object " + parentPath + ": template " + name + ": " + error);
            --templateDepth;
            return nullptr;
        }
        // Taken before the merge below, which may replace the name; ResolveIn needs the one that
        // the template's own paths use.
        std::string originalName = doc->value("name", std::string("GameObject"));
        // The instance's own keys override the template root's. The parsed template is shared,
        // so they are looked up beside it, unless its root is itself a template instance,
        // which then takes them as its own: only that needs a merged copy.
        const Json* overrides = &j;
        if (doc->contains("template")) {
            auto merged = std::make_shared<Json>(*doc);
            // With a document {"template": "Base", "name": "A"} and an instance named B, the copy
            // is {"template": "Base", "name": "B"}, and the next CreateFromTemplate call applies B
            // to Base.
            for (const char* key : kOverridable) {
                if (j.contains(key)) (*merged)[key] = j[key];
            }
            doc = std::move(merged);
            overrides = nullptr;
        }
        for (auto it = j.begin(); it != j.end(); ++it) {
            bool known = it.key() == "template" || it.key() == "children";
            for (const char* key : kOverridable) known = known || it.key() == key;
            if (!known) Error(parentPath, "template instance key \"" + it.key() + "\" is not supported");
        }
        // Fetched before the move below empties `doc`. `ownedJson` then keeps the document until
        // ReadFields has followed the pointers that Create queues into it.
        const Json* docPtr = doc.get();
        ownedJson.push_back(std::move(doc));
        auto scope = std::make_shared<Scope>();
        // Paths inside a template start at the template's root object, whatever the instance is called.
        auto object = Create(*docPtr, parentPath, scope, templateFile, overrides);
        if (object) {
            // Adding the root after Create is early enough, since paths are resolved in
            // ReadFields.
            scope->roots.push_back(object.get());
            templateRootNames[object.get()] = originalName;
            if (j.contains("children") && j["children"].is_array()) {
                std::string path = parentPath.empty() ? object->name() : parentPath + "/" + object->name();
                auto outerScope = std::make_shared<Scope>();
                for (const Json& child : j["children"]) {
                    auto c = Create(child, path, outerScope, fileName);
                    if (c) {
                        c->parent_ = object.get();
                        object->children_.push_back(std::move(c));
                    }
                }
                extraScopes.push_back(outerScope);
            }
        }
        --templateDepth;
        return object;
    }

    std::map<GameObject*, std::string> templateRootNames;
    std::vector<std::shared_ptr<Scope>> extraScopes;

    // Tries the current names first, then the names from the template files. If the template root
    // Button is instantiated as Play, "Button/Label" matches no root in Resolve, but the second
    // pass finds Button in `templateRootNames` and looks for Label below it.
    GameObject* ResolveIn(const Scope& scope, const Json& value) const {
        if (GameObject* found = Resolve(scope, value)) return found;
        // A template's root may be renamed by its instance; its own paths use its original name.
        if (value.is_string()) {
            std::string path = value.get<std::string>();
            size_t slash = path.find('/');
            std::string first = path.substr(0, slash);
            for (GameObject* root : scope.roots) {
                auto it = templateRootNames.find(root);
                if (it == templateRootNames.end() || it->second != first) continue;
                if (slash == std::string::npos) return root;
                if (GameObject* found = root->FindChild(path.substr(slash + 1))) return found;
            }
        }
        return nullptr;
    }

    static GameObject* Attach(std::unique_ptr<GameObject> object, GameObject* parent);

    void ReadFields() {
        // One context for all: its strings keep their storage from one component to the next.
        LoadContext ctx;
        ctx.errors = &errors;
        // The components of a build are of few types: each is looked up in the registry once.
        std::vector<std::pair<const std::type_info*, const TypeInfo*>> types;
        for (const Pending& p : pending) {
            // This is the component's dynamic type. Comparing addresses is enough: if one type had
            // two type_info objects, it would just be looked up twice.
            const std::type_info* type = &typeid(*p.component);
            auto known = std::find_if(types.begin(), types.end(), [type](const auto& t) { return t.first == type; });
            if (known == types.end()) known = types.insert(types.end(), {type, TypeRegistry::OfInstance(*p.component)});
            const TypeInfo* info = known->second;
            ctx.file.assign(files[p.file]);
            ctx.objectPath.assign(objectPaths[p.objectPath]);
            const Scope* scope = p.scope.get();  // kept alive by the pending list
            // Set anew for each component, because neighbours in the queue can come from different
            // templates with their own roots.
            ctx.resolveObject = [this, scope](const Json& v) { return ResolveIn(*scope, v); };
            // The field readers cast this pointer straight back to the concrete type, so it has to
            // be that type's address, which can differ from the Component address under multiple
            // inheritance.
            void* instance = info->castComponent(p.component);
            ctx.field.clear();
            ReadRecord(info, instance, *p.json, ctx, {"type", "enabled"});
        }
    }
};

// Builds a single tree and returns it unattached. Fields are read only if creation left no errors.
// On failure all errors are logged, the first also goes to `error` if given, and the objects are
// freed with `root`.
std::unique_ptr<GameObject> BuildOne(ContentBuild& build, const Json& object, std::string* error) {
    auto scope = std::make_shared<ContentBuild::Scope>();
    auto root = build.Create(object, "", scope, build.file);
    if (root) scope->roots.push_back(root.get());
    if (build.errors.empty()) build.ReadFields();
    if (!build.errors.empty()) {
        for (const auto& e : build.errors) Log::Error(e);
        if (error) *error = build.errors.front();
        return nullptr;
    }
    return root;
}

}  // namespace detail

using detail::BuildOne;
using detail::ContentBuild;

// All roots go into one scope, so a field under one root can refer to an object under another. The
// Scene is created after the last check, so a failed build leaves none behind.
std::unique_ptr<Scene> SceneLoader::BuildScene(const Json& document, const std::string& name, int buildIndex,
                                               const std::string& file, std::string& error) {
    ContentBuild build;
    build.file = file;
    if (!document.is_object() || !document.contains("objects") || !document["objects"].is_array()) {
        error = file + ": a scene needs an \"objects\" list";
        return nullptr;
    }
    auto scope = std::make_shared<ContentBuild::Scope>();
    std::vector<std::unique_ptr<GameObject>> roots;
    for (const Json& j : document["objects"]) {
        auto root = build.Create(j, "", scope, file);
        if (root) {
            scope->roots.push_back(root.get());
            roots.push_back(std::move(root));
        }
    }
    if (build.errors.empty()) build.ReadFields();
    if (!build.errors.empty()) {
        // The first error goes back to the caller in `error`, so logging starts at the second.
        for (size_t i = 1; i < build.errors.size(); ++i) Log::Error(build.errors[i]);
        error = build.errors.front();
        return nullptr;
    }
    auto scene = std::make_unique<Scene>(name, buildIndex);
    for (auto& root : roots) scene->AddRoot(std::move(root));
    return scene;
}

// A scene name must be a single path part: "menus/Main" is refused here, while template names may
// contain slashes.
std::unique_ptr<Scene> SceneLoader::LoadScene(const std::string& name, int buildIndex, std::string& error) {
    if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos) {
        error = "scene name " + name + " is not a plain name";
        return nullptr;
    }
    std::string file = ContentPaths::Scene(name);
    std::shared_ptr<const Json> document = ReadJsonDocument(file, error);
    if (!document) return nullptr;
    return BuildScene(*document, name, buildIndex, file, error);
}

std::string SceneLoader::TemplateRootName(const std::string& templateName) {
    std::string error;
    std::shared_ptr<const Json> doc = ReadJsonDocument(ContentPaths::Template(templateName), error);
    if (!doc || !doc->is_object()) return templateName;
    return doc->value("name", templateName);
}

bool SceneLoader::TemplateExists(const std::string& name) {
    return std::filesystem::exists(ContentPaths::Template(name));
}

namespace detail {
// Makes a finished tree part of the running game and hands its ownership to the parent or the
// active scene. Fields must be set by then, because the objects go live here. Without a parent
// there has to be an active scene.
GameObject* ContentBuild::Attach(std::unique_ptr<GameObject> object, GameObject* parent) {
    GameObject* raw = object.get();
    if (parent) {
        raw->parent_ = parent;
        parent->children_.push_back(std::move(object));
        GameObject::HierarchyChanged();
        raw->RefreshActive();
    } else {
        Runtime::ActiveScene()->AddRoot(std::move(object));
    }
    return raw;
}
}  // namespace detail

GameObject* SceneLoader::InstantiateJson(const Json& object, GameObject* parent, const std::string& file,
                                         std::string* error) {
    ContentBuild build;
    build.file = file;
    auto root = BuildOne(build, object, error);
    return root ? detail::ContentBuild::Attach(std::move(root), parent) : nullptr;
}

// Wraps the name in a one-key description, {"template": name}, so an instance made by code is
// built like one written in a scene. A slash inside the name, as in "ui/Button", is allowed; a
// leading one is not.
GameObject* SceneLoader::Instantiate(const std::string& templateName, GameObject* parent) {
    if (templateName.empty() || templateName.find("..") != std::string::npos || templateName[0] == '/') {
        Log::Error("template name " + templateName + " is not a content path");
        return nullptr;
    }
    Json j = Json::object();
    j["template"] = templateName;
    return InstantiateJson(j, parent, "instance of " + templateName);
}

namespace {
// Writes the keys that Create reads, so the result can be built again. An object that came from a
// template is written out in full, with no link to the template.
Json SerializeObject(const GameObject& object, const SaveContext& ctx) {
    Json j;
    j["name"] = object.name();
    j["active"] = object.activeSelf();
    j["tag"] = object.tag();
    const Transform& t = object.transform();
    j["position"] = Json::array({t.localPosition().x, t.localPosition().y, t.localPosition().z});
    j["rotation"] = t.localRotation();
    j["scale"] = Json::array({t.localScale().x, t.localScale().y, t.localScale().z});
    Json components = Json::array();
    for (const auto& c : object.components()) {
        if (c->gameObject()->isDestroyed()) continue;
        const TypeInfo* info = TypeRegistry::OfInstance(*c);
        if (!info) continue;  // unregistered helpers are not part of content
        // WriteRecord gives the object holding the fields; type and enabled are put beside them,
        // so a field must not use either name.
        Json cj = WriteRecord(info, info->castComponentConst(c.get()), ctx);
        cj["type"] = info->name;
        cj["enabled"] = c->enabled();
        components.push_back(std::move(cj));
    }
    j["components"] = std::move(components);
    Json children = Json::array();
    for (const auto& child : object.children()) {
        if (!child->isDestroyed()) children.push_back(SerializeObject(*child, ctx));
    }
    j["children"] = std::move(children);
    return j;
}

bool IsWithin(const GameObject* object, const GameObject* root) {
    for (const GameObject* o = object; o; o = o->parent())
        if (o == root) return true;
    return false;
}

// The path as Resolve expects it, starting with the root's name. For Bolt in Car/Wheel/Bolt with
// root Car, `path` starts as "Bolt", becomes "Wheel/Bolt", and the loop stops at Wheel, whose
// parent is the root; the result is "Car/Wheel/Bolt". The object must lie within `root`, or the
// walk would run past the topmost parent.
std::string RelativePath(const GameObject* object, const GameObject* root) {
    std::string path = object->name();
    for (const GameObject* o = object; o != root; o = o->parent()) {
        if (o->parent() == root) break;
        path = o->parent()->name() + "/" + path;
    }
    return object == root ? root->name() : root->name() + "/" + path;
}
}  // namespace

Json SceneLoader::Serialize(const GameObject* root) {
    SaveContext ctx;
    // References inside the tree are written from its root, so they still hold when the tree is
    // built elsewhere; the others get their full path.
    ctx.objectToJson = [root](const GameObject* o) -> Json {
        return IsWithin(o, root) ? Json(RelativePath(o, root)) : Json(o->Path());
    };
    return SerializeObject(*root, ctx);
}

// A target outside the tree cannot be found by path in the copy's scope, so it is put in
// `externals` and written as its index: the first such reference becomes {"$ext": 0}, the second
// {"$ext": 1}, even if both mean the same object. Only what SerializeObject writes is carried
// over; other state starts as in a new component.
GameObject* SceneLoader::Instantiate(const GameObject* original, GameObject* parent) {
    if (!original) return nullptr;
    std::vector<const GameObject*> externals;
    SaveContext ctx;
    ctx.objectToJson = [&](const GameObject* o) -> Json {
        if (IsWithin(o, original)) return RelativePath(o, original);
        externals.push_back(o);
        return Json{{"$ext", externals.size() - 1}};
    };
    Json j = SerializeObject(*original, ctx);
    ContentBuild build;
    build.file = "copy of " + original->Path();
    build.externals = &externals;
    std::string error;
    auto root = BuildOne(build, j, &error);
    if (!root) return nullptr;
    // Renamed only after the fields are read: the paths in `j` start with the original name, so
    // "Enemy/Gun" would find no root if it were already called Enemy(Clone).
    root->name(original->name() + "(Clone)");
    return detail::ContentBuild::Attach(std::move(root), parent);
}

void SceneLoader::InstallAsSceneFactory() {
    SceneManager::SetSceneFactory(
        [](const std::string& name, int index, std::string& error) { return LoadScene(name, index, error); });
}

namespace {
// Parents come before their children, and a destroyed object is left out with its subtree. A line
// looks like "Canvas/Play [inactive parent] : Image, Button (disabled)".
void DumpObject(const GameObject& o, std::ostringstream& out) {
    if (o.isDestroyed()) return;
    out << o.Path();
    if (!o.activeSelf())
        out << " [inactive]";
    else if (!o.activeInHierarchy())
        out << " [inactive parent]";
    bool first = true;
    for (const auto& c : o.components()) {
        std::string type = c->TypeName();
        out << (first ? " : " : ", ") << (type.empty() ? "?" : type);
        if (!c->enabled()) out << " (disabled)";
        first = false;
    }
    out << "\n";
    for (const auto& child : o.children()) DumpObject(*child, out);
}
}  // namespace

std::string DumpTree() {
    std::ostringstream out;
    Runtime::ForEachRoot([&](GameObject& root) { DumpObject(root, out); });
    return out.str();
}

}  // namespace engine
