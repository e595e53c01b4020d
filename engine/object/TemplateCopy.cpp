/*
 * Deep-copies a tree of scene objects and places the copy in a scene or under a parent. CloneTree
 * works in two passes: the first builds the objects and components and notes each original with
 * its copy, the second fills the components' registered fields. Only then are all copies known, so
 * a reference into the tree can be turned to its copy, while one that leads outside keeps its
 * target. The copy is adopted last, because adoption in a running scene starts its lifecycle at
 * once, and by then its fields and placement must be set.
 */
#include "engine/object/TemplateCopy.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/loop/Engine.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

using reflect::FieldKind;
using reflect::FieldType;
using reflect::TypeInfo;

// Original object or component -> its copy: pairs gathered while the structure is copied, then sorted
// once for the lookups of the field copies.
using CopyMap = std::vector<std::pair<const Object*, Object*>>;

// A binary search, so `copies` must be sorted by original. Null and objects outside the copied
// tree have no entry and come back unchanged.
Object* Mapped(const CopyMap& copies, Object* original) {
    const auto it = std::lower_bound(copies.begin(), copies.end(), original,
                                     [](const auto& pair, const Object* key) { return pair.first < key; });
    return it != copies.end() && it->first == original ? it->second : original;
}

void CopyValue(const FieldType& type, void* to, const void* from, const CopyMap& copies);

void CopyFields(const TypeInfo& type, void* to, const void* from, const CopyMap& copies) {
    void* source = const_cast<void*>(from);  // read only; the field walkers take void*
    // Base fields first; toBase shifts the pointers to the base part, which need not lie at the
    // same address as the whole.
    if (const TypeInfo* base = type.base(); base && type.toBase)
        CopyFields(*base, type.toBase(to), type.toBase(source), copies);
    for (const auto& field : type.fields)
        CopyValue(*field.type, field.address(to), field.address(source), copies);
}

void CopyValue(const FieldType& type, void* to, const void* from, const CopyMap& copies) {
    switch (type.kind) {
        case FieldKind::Ref:
            type.setRef(to, Mapped(copies, type.getRef(from)));
            return;
        case FieldKind::List: {
            const std::size_t count = type.size(from);
            type.resize(to, count);
            // Element by element rather than as a whole, so that references inside nested lists
            // and records are redirected too.
            for (std::size_t i = 0; i < count; ++i)
                CopyValue(*type.element, type.at(to, i), type.at(const_cast<void*>(from), i), copies);
            return;
        }
        case FieldKind::EventList: {
            std::vector<StoredCall>& calls = *type.calls(to);
            // The calls are copied whole, then targets and object arguments are redirected: a
            // button calling an object of its own tree calls the copy's object, not the
            // template's.
            calls = *type.calls(const_cast<void*>(from));
            for (StoredCall& call : calls) {
                call.target = dynamic_cast<SceneObject*>(Mapped(copies, call.target.get()));
                if (auto* object = std::get_if<Ref<Object>>(&call.argument))
                    *object = Mapped(copies, object->get());
            }
            return;
        }
        case FieldKind::Record:
            // The whole-value copy leaves references pointing at the originals; the walk over the
            // record's fields then redirects them.
            if (type.copy) type.copy(to, from);
            if (const TypeInfo* record = reflect::RecordType(type)) CopyFields(*record, to, from, copies);
            return;
        default:
            type.copy(to, from);
    }
}

struct ComponentPair {
    const Component* original;
    Component* copy;
    const TypeInfo* type;
};

// One object with its components, no children.
std::unique_ptr<SceneObject> CopyOne(const SceneObject& original, CopyMap& copies,
                                     std::vector<ComponentPair>& components) {
    auto copy = std::make_unique<SceneObject>(original.name());
    copies.emplace_back(&original, copy.get());
    copy->SetTag(original.tag());
    copy->SetLayer(original.layer());
    // The object's own flag, not the one combined with its ancestors: a template under an inactive
    // parent still gives an active copy if it is active itself.
    copy->SetActive(original.activeSelf());
    const Transform& placement = original.transform();
    copy->transform().SetLocalPosition(placement.localPosition());
    copy->transform().SetLocalRotation(placement.localRotation());
    copy->transform().SetLocalScale(placement.localScale());
    for (const auto& component : original.components()) {
        if (!component->alive()) continue;
        const TypeInfo* type = reflect::TypeRegistry::Get().TypeOf(*component);
        if (!type || !type->create) {
            // The component is left out of the copy and gets no entry in `copies`, so references
            // to it keep pointing at the original.
            log::Error("Cannot copy {} of '{}': its type is not registered", component->TypeName(),
                       original.name());
            continue;
        }
        std::unique_ptr<Object> made = type->create();
        auto* made_component = static_cast<Component*>(made.release());
        Component& added = copy->AddComponent(std::unique_ptr<Component>(made_component));
        added.SetEnabled(component->enabled());
        copies.emplace_back(component.get(), &added);
        // Fields wait for the second pass, since they may refer to objects further on in the tree
        // that have no copy yet.
        components.push_back({component.get(), &added, type});
    }
    return copy;
}

// The lists of one copy, kept for their capacity so that repeated copies allocate only the copies
// themselves. A copy made while another is under way (by a field's copy) gets lists of its own.
struct CopyLists {
    CopyMap copies;
    std::vector<ComponentPair> components;
    bool inUse = false;
};

class BorrowedLists {
public:
    // The flag is read before it is set, so a nested borrower on the same thread finds the shared
    // lists taken and uses m_own. Without this, its clear() would empty the lists the outer copy
    // is still walking.
    BorrowedLists() : m_lists(Shared().inUse ? m_own : Shared()) {
        m_lists.inUse = true;
        m_lists.copies.clear();
        m_lists.components.clear();
    }
    ~BorrowedLists() { m_lists.inUse = false; }
    BorrowedLists(const BorrowedLists&) = delete;
    BorrowedLists& operator=(const BorrowedLists&) = delete;
    CopyLists& operator*() { return m_lists; }

private:
    static CopyLists& Shared() {
        // One set per thread, so copies on different threads do not share lists.
        thread_local CopyLists lists;
        return lists;
    }
    CopyLists m_own;
    CopyLists& m_lists;
};

// The tree's objects and components, in the original's order, walked with a stack of its own (a tree may
// be deeper than the call stack could follow).
std::unique_ptr<SceneObject> CopyStructure(const SceneObject& original, CopyMap& copies,
                                           std::vector<ComponentPair>& components) {
    std::unique_ptr<SceneObject> top = CopyOne(original, copies, components);
    struct Level {
        const SceneObject* from;
        SceneObject* to;
        std::size_t next;  // the next child of `from` to copy
    };
    std::vector<Level> stack{{&original, top.get(), 0}};
    while (!stack.empty()) {
        Level& level = stack.back();
        // All children done. For A with children B and D, and C under B, the order is A, B, C, D:
        // B's subtree is finished before A's level moves on to D.
        if (level.next == level.from->children().size()) {
            stack.pop_back();
            continue;
        }
        const SceneObject& child = *level.from->children()[level.next++];
        // Skips the whole subtree; references to objects in it stay with the originals.
        if (child.destroyed()) continue;
        // AdoptChild appends, so siblings keep their order.
        SceneObject& copy = level.to->AdoptChild(CopyOne(child, copies, components));
        stack.push_back({&child, &copy, 0});  // may move `level`: not used after this
    }
    return top;
}

}  // namespace

std::unique_ptr<SceneObject> CloneTree(const SceneObject& original) {
    BorrowedLists borrowed;
    CopyMap& copies = (*borrowed).copies;
    std::vector<ComponentPair>& components = (*borrowed).components;
    std::unique_ptr<SceneObject> copy = CopyStructure(original, copies, components);
    // Mapped needs this order, and nothing may be added to `copies` afterwards. `components` is a
    // separate list and keeps the order of the tree.
    std::sort(copies.begin(), copies.end());
    for (const ComponentPair& pair : components) {
        Object& from = const_cast<Component&>(*pair.original);
        CopyFields(*pair.type, pair.type->fromObject(*pair.copy), pair.type->fromObject(from), copies);
    }
    return copy;
}

SceneObject& CopyFromTemplate(const SceneObject& original, Scene& scene) {
    return scene.Adopt(CloneTree(original));
}

SceneObject& CopyFromTemplate(const SceneObject& original, SceneObject& parent) {
    // The clone is complete before `parent` receives it, so `parent` may even lie inside
    // `original` without the walk meeting its own copy.
    return parent.AdoptChild(CloneTree(original));
}

SceneObject& CopyFromTemplate(const SceneObject& original, const glm::vec3& position,
                              const glm::quat& rotation, SceneObject* parent) {
    std::unique_ptr<SceneObject> copy = CloneTree(original);
    Transform& placement = copy->transform();
    if (parent) {
        // Turns the world placement into a local one before adoption, which keeps local values.
        // Under an unrotated, unscaled parent at (10, 0, 0), position (12, 0, 0) becomes (2, 0,
        // 0). The template's local scale is kept.
        placement.SetLocalPosition(parent->transform().InverseTransformPoint(position));
        placement.SetLocalRotation(glm::inverse(parent->transform().rotation()) * rotation);
        return parent->AdoptChild(std::move(copy));
    }
    // Without a parent, local and world values are the same.
    placement.SetLocalPosition(position);
    placement.SetLocalRotation(rotation);
    return Engine::Current().scenes().active().Adopt(std::move(copy));
}

SceneObject& CopyFromTemplate(const SceneObject& original) {
    return CopyFromTemplate(original, Engine::Current().scenes().active());
}

}  // namespace engine
