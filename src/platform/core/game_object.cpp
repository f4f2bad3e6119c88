/*
 * Builds the scene tree, keeps the effective active flags in step with it, and searches it by tag
 * or name. An object is active in the hierarchy when its own flag and its parent's effective flag
 * are both true. SetActive and a change of parent go through PropagateActive, which updates the
 * subtree before any callback runs. The engine holds the roots, while an object owns its
 * components and deletes its children.
 */
#include "platform/core/game_object.h"

#include <algorithm>

#include "platform/core/log.h"

namespace platform {

GameObject::GameObject(std::string objectName) : name(std::move(objectName)) {}

GameObject::~GameObject() {
  // Components first (they may look at the object), then children.
  components_.clear();
  // Copying the list and cutting the links first keeps a dying child from reaching this
  // half-destroyed object through its parent.
  std::vector<Transform*> children = transform_.children_;
  transform_.children_.clear();
  for (Transform* child : children) {
    child->parent_ = nullptr;
    delete child->gameObject();
  }
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
  auto* object = new GameObject(std::move(name));
  Engine& engine = Engine::Current();
  if (parent) {
    object->transform_.parent_ = parent;
    parent->children_.push_back(&object->transform_);
    // The new object's own flag is true, so its effective flag is simply the parent's.
    object->activeInHierarchy_ = parent->gameObject()->activeInHierarchy_;
  } else {
    engine.AddRoot(object);
  }
  return object;
}

void GameObject::SetActive(bool active) {
  if (active == activeSelf_) return;
  activeSelf_ = active;
  // Under an inactive parent only the object's own flag changes: PropagateActive finds the
  // effective flag still false and returns.
  const Transform* parent = transform_.parent();
  PropagateActive(!parent || parent->gameObject()->activeInHierarchy_);
}

void GameObject::PropagateActive(bool parentActive) {
  const bool nowActive = parentActive && activeSelf_;
  if (nowActive == activeInHierarchy_) return;
  Engine& engine = Engine::Current();
  // Set the flags of the whole subtree first, so callbacks see a consistent tree.
  std::vector<Ref<GameObject>> changed;
  std::vector<GameObject*> stack{this};
  while (!stack.empty()) {
    GameObject* node = stack.back();
    stack.pop_back();
    const Transform* p = node->transform_.parent();
    // A parent gets its new flag before its children are pushed, so reading it here is right; only
    // the starting node relies on the argument.
    const bool active = (node == this ? parentActive : p->gameObject()->activeInHierarchy_) && node->activeSelf_;
    // A child switched off by itself stays inactive, so its whole subtree is left out.
    if (active == node->activeInHierarchy_) continue;
    node->activeInHierarchy_ = active;
    changed.emplace_back(node);
    // Pushed in reverse so the first child pops first: with children A and B, A's subtree comes
    // before B.
    for (auto it = node->transform_.children_.rbegin(); it != node->transform_.children_.rend(); ++it) {
      stack.push_back((*it)->gameObject());
    }
  }
  // Then the callbacks, in hierarchy order; a callback may change the tree, so every
  // object is checked again before its turn.
  for (const Ref<GameObject>& ref : changed) {
    GameObject* node = ref.get();
    if (!node) continue;
    if (!node->activeInHierarchy_) engine.Deactivated(node);
    engine.SyncObject(node);
  }
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  // Set before ComponentAdded, so the engine can already reach the owner through the component.
  raw->gameObject_ = this;
  components_.push_back(std::move(component));
  Engine::Current().ComponentAdded(raw);
}

void GameObject::OnLeftRoots() {
  Engine::Current().RemoveRoot(this);
}

void GameObject::OnBecameRoot() {
  Engine::Current().AddRoot(this);
}

// Moving an active object under an inactive parent switches it off; a move between two active
// parents changes no flag and triggers nothing.
void GameObject::OnParentChanged(bool wasActiveInHierarchy) {
  const Transform* parent = transform_.parent();
  const bool parentActive = !parent || parent->gameObject()->activeInHierarchy_;
  if (parentActive && activeSelf_) {
    if (!wasActiveInHierarchy) PropagateActive(true);
  } else if (wasActiveInHierarchy) {
    PropagateActive(false);
  }
}

bool GameObject::SendMessage(std::string_view operation) {
  bool received = false;
  // A receiver may add or remove components: walk a snapshot.
  std::vector<Ref<Component>> snapshot;
  snapshot.reserve(components_.size());
  for (const auto& c : components_) snapshot.emplace_back(c.get());
  for (const Ref<Component>& ref : snapshot) {
    Component* c = ref.get();
    // Empty if an earlier receiver destroyed this component.
    if (!c) continue;
    if (const auto* op = c->Operations().Find(operation)) {
      (*op)(*c);
      received = true;
    }
  }
  if (!received) {
    Debug::LogError("SendMessage " + std::string(operation) + " has no receiver on '" + name + "'");
  }
  return received;
}

namespace {

// Visits a parent before its children and returns true once the visitor asks to stop. Child lists
// are walked in place, so a visitor must not change the tree.
template <class Visit>
bool Walk(GameObject* node, const Visit& visit) {
  if (!node->activeInHierarchy()) return false;
  if (visit(node)) return true;
  for (Transform* child : node->transform().children()) {
    if (Walk(child->gameObject(), visit)) return true;
  }
  return false;
}

template <class Visit>
void WalkAll(const Visit& visit) {
  for (GameObject* root : Engine::Current().roots()) {
    if (Walk(root, visit)) return;
  }
}

}  // namespace

GameObject* GameObject::FindWithTag(std::string_view tag) {
  GameObject* found = nullptr;
  WalkAll([&](GameObject* o) {
    // Returning false continues the walk, so the children of an object being destroyed are still
    // searched.
    if (o->tag != tag || o->destroying_) return false;
    found = o;
    return true;
  });
  return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> found;
  WalkAll([&](GameObject* o) {
    if (o->tag == tag && !o->destroying_) found.push_back(o);
    return false;
  });
  return found;
}

GameObject* GameObject::Find(std::string_view objectName) {
  GameObject* found = nullptr;
  WalkAll([&](GameObject* o) {
    if (o->name != objectName || o->destroying_) return false;
    found = o;
    return true;
  });
  return found;
}

void Destroy(Object* object, float delaySeconds) {
  if (!object) return;
  Engine::Current().DestroyAtEndOfFrame(object, delaySeconds);
}

void DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  if (object->transform().parent()) object->transform().SetParent(nullptr, true);
  object->persistent_ = true;
}

}  // namespace platform
