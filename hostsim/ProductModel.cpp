/*
 * Keeps the components of one product by name and the instances that place one component under
 * another, and tells attached editors when the tree changes. The name map owns one reference on
 * each component, and an instance in a parent's list owns another on its child, so a component
 * stays in the product after its last instance is cut. Tree edits check their arguments, alter a
 * parent's instance list with ids from one counter, and end in Changed, which refreshes the
 * editors. Paste and Cut check the whole request first, so a refusal leaves the tree as it was.
 */
#include "ProductModel.h"

#include <algorithm>
#include <set>

#include "Component.h"
#include "NavigationEditor.h"
#include "control/Faults.h"

namespace hostsim {

const char* ProductModel::Explain(HRESULT result)
{
    switch (result) {
    case S_OK: return "granted";
    case ReadOnly: return "read-only";
    case ContainsItself: return "would contain itself";
    case NotInProduct: return "not in this product";
    case NoSuchInstance: return "no such instance";
    case NothingGranted: return "nothing granted";
    default: return SUCCEEDED(result) ? "granted" : "failed";
    }
}

ProductModel::ProductModel() : _lastInstanceId(0) {}

ProductModel::~ProductModel()
{
    // The loop walks a copy because ProductModel::Detach erases from _editors, which would
    // invalidate the iterators if an editor called back into it.
    for (NavigationEditor* editor : std::vector<NavigationEditor*>(_editors))
        editor->Detach();
    // A component may outlive the model (the clipboard or a drag source may
    // hold it): it then belongs to none. Its instances are let go first, so
    // that the components release one another whatever the order.
    for (auto& entry : _components)
        entry.second->_model = nullptr;
    // The map still owns a reference on each component here, so emptying the lists destroys none
    // that a later step has yet to visit.
    for (auto& entry : _components)
        entry.second->_instances.clear();
    for (auto& entry : _components)
        entry.second->Release();
}

// Returns null when the name is taken or the allocation fails. The reference the component is born
// with becomes the map's; the caller gets a borrowed pointer.
Component* ProductModel::AddComponent(const std::string& name)
{
    if (_components.count(name))
        return nullptr;
    Component* component = new Component(name);
    if (!component)
        return nullptr;
    component->_model = this;
    _components[name] = component;
    return component;
}

Component* ProductModel::Find(const std::string& name) const
{
    auto found = _components.find(name);
    return found == _components.end() ? nullptr : found->second;
}

const std::map<std::string, Component*>& ProductModel::Components() const
{
    return _components;
}

HRESULT ProductModel::AddInstance(Component* parent, const std::string& name, Component* child)
{
    HRESULT rc = Insert(parent, name, child);
    if (SUCCEEDED(rc))
        Changed();
    return rc;
}

// Names run from prefix-1 to prefix-count. With "wheel" and 3, an existing "wheel-2" gives E_FAIL
// before "wheel-1" is added. A count of 0 adds nothing and returns S_OK.
HRESULT ProductModel::AddInstances(Component* parent, const std::string& prefix, Component* child,
                                   int count)
{
    for (int i = 1; i <= count; ++i)
        if (parent && parent->FindInstance(prefix + "-" + std::to_string(i)))
            return E_FAIL;
    HRESULT rc = S_OK;
    for (int i = 1; i <= count && SUCCEEDED(rc); ++i)
        rc = Insert(parent, prefix + "-" + std::to_string(i), child);
    Changed();
    return rc;
}

HRESULT ProductModel::Insert(Component* parent, const std::string& name, Component* child)
{
    if (!parent || !child || parent->_model != this || child->_model != this)
        return NotInProduct;
    // Resolve splits paths at "/" and looks instances up by name, so a name must hold no slash and
    // be unique under its parent.
    if (name.empty() || name.find('/') != std::string::npos || parent->FindInstance(name))
        return E_FAIL;
    // A child that already contains the parent would close a loop, and a walk down the tree would
    // not end.
    if (child == parent || child->Contains(parent))
        return ContainsItself;
    parent->_instances.push_back({name, ZORBaseUnknown_var(child), NextInstanceId()});
    return S_OK;
}

// Makes parts + 1 nodes, root included. They enter the map only after the names are found free, so
// on failure it is enough to release `made`.
Component* ProductModel::Generate(const std::string& rootName, int parts, int fanOut)
{
    if (_components.count(rootName) || parts < 0 || fanOut < 1)
        return nullptr;
    // Breadth first: every new node goes under the oldest node that still has
    // room, so the tree fills level by level. A node is an assembly once it
    // has a child; the names are given when the shape is known.
    std::vector<Component*> made;
    std::vector<int> parentOf;
    Component* root = new Component(rootName);
    if (!root)
        return nullptr;
    made.push_back(root);
    parentOf.push_back(-1);
    for (int i = 1; i <= parts; ++i) {
        Component* part = new Component(std::string());
        if (!part) {
            for (Component* component : made)
                component->Release();
            return nullptr;
        }
        made.push_back(part);
        // With fanOut 2, parts 1 and 2 go under node 0, parts 3 and 4 under node 1, and part 5
        // under node 2.
        parentOf.push_back((i - 1) / fanOut);
    }
    std::vector<bool> assembly(made.size(), false);
    for (std::size_t i = 1; i < made.size(); ++i)
        assembly[parentOf[i]] = true;
    int assemblies = 0;
    int leaves = 0;
    bool clash = false;
    for (std::size_t i = 1; i < made.size(); ++i) {
        // Assemblies and leaves are counted apart: root "r" with 5 parts and fanOut 2 gets r-a1,
        // r-a2, r-p1, r-p2 and r-p3.
        made[i]->_name = rootName + (assembly[i] ? "-a" + std::to_string(++assemblies)
                                                 : "-p" + std::to_string(++leaves));
        clash = clash || _components.count(made[i]->_name);
    }
    if (clash) {
        for (Component* component : made)
            component->Release();
        return nullptr;
    }
    for (std::size_t i = 0; i < made.size(); ++i) {
        made[i]->_model = this;
        _components[made[i]->_name] = made[i];
    }
    std::vector<int> childCount(made.size(), 0);
    for (std::size_t i = 1; i < made.size(); ++i) {
        Component* parent = made[parentOf[i]];
        std::string name = "n" + std::to_string(++childCount[parentOf[i]]);
        // Insert's checks hold by construction here: a parent's index is lower than its child's,
        // and the names n1, n2 and so on are counted per parent.
        parent->_instances.push_back({name, ZORBaseUnknown_var(made[i]), NextInstanceId()});
    }
    Changed();
    return root;
}

// The first segment names a component and each later one an instance inside the component reached
// so far. An unknown segment gives an empty Node, not the part already resolved.
ProductModel::Node ProductModel::Resolve(const std::string& path) const
{
    Node node;
    std::size_t end = path.find('/');
    Component* component = Find(path.substr(0, end));
    if (!component)
        return node;
    node.component = component;
    while (end != std::string::npos) {
        std::size_t begin = end + 1;
        end = path.find('/', begin);
        const Component::Instance* instance =
            node.component->FindInstance(path.substr(begin, end - begin));
        if (!instance)
            return Node();
        node.parent = node.component;
        node.instance = instance->id;
        node.component = instance->Child();
    }
    return node;
}

HRESULT ProductModel::CheckPaste(const Component* target,
                                 const std::vector<Component*>& components) const
{
    if (!target || target->_model != this || components.empty())
        return NotInProduct;
    for (const Component* component : components)
        if (!component || component->_model != this)
            return NotInProduct;
    if (!target->AcceptsChildren())
        return ReadOnly;
    for (const Component* component : components)
        if (component == target || component->Contains(target))
            return ContainsItself;
    return S_OK;
}

// `taken` holds names chosen earlier in the same paste, which the parent does not have yet. If the
// parent holds "rim", pasting rim twice gives "rim-2" and then "rim-3".
std::string ProductModel::FreeName(const Component* parent, const std::string& base,
                                   const std::vector<std::string>& taken)
{
    auto used = [&](const std::string& name) {
        return parent->FindInstance(name) ||
               std::find(taken.begin(), taken.end(), name) != taken.end();
    };
    std::string name = base;
    for (int n = 2; used(name); ++n)
        name = base + "-" + std::to_string(n);
    return name;
}

HRESULT ProductModel::Paste(Component* target, const std::vector<Component*>& components,
                            std::vector<std::string>* added)
{
    HRESULT rc = CheckPaste(target, components);
    if (FAILED(rc))
        return rc;
    if (control::ShouldFail(control::Op::Paste))
        return E_FAIL;
    std::vector<std::string> names;
    for (Component* component : components)
        names.push_back(FreeName(target, component->Name(), names));
    for (std::size_t i = 0; i < components.size(); ++i)
        target->_instances.push_back(
            {names[i], ZORBaseUnknown_var(components[i]), NextInstanceId()});
    if (added)
        *added = names;
    Changed();
    return S_OK;
}

HRESULT ProductModel::CheckCut(const InstanceRef& instance) const
{
    if (!instance.parent)
        return NoSuchInstance;
    if (instance.parent->_model != this)
        return NotInProduct;
    if (!instance.parent->FindInstance(instance.instance))
        return NoSuchInstance;
    if (instance.parent->ReadOnly())
        return ReadOnly;
    return S_OK;
}

HRESULT ProductModel::Cut(const std::vector<InstanceRef>& instances)
{
    if (instances.empty())
        return NoSuchInstance;
    for (const InstanceRef& instance : instances) {
        HRESULT rc = CheckCut(instance);
        if (FAILED(rc))
            return rc;
    }
    if (control::ShouldFail(control::Op::Cut))
        return E_FAIL;
    // Ids come from one counter, so a single set serves all the parents without matching an
    // instance under the wrong one.
    std::set<std::uint64_t> cut;
    for (const InstanceRef& instance : instances)
        cut.insert(instance.instance);
    for (const InstanceRef& instance : instances) {
        std::vector<Component::Instance>& held = instance.parent->_instances;
        held.erase(std::remove_if(held.begin(), held.end(),
                                  [&](const Component::Instance& i) { return cut.count(i.id); }),
                   held.end());
    }
    Changed();
    return S_OK;
}

void ProductModel::Attach(NavigationEditor* editor)
{
    if (editor && std::find(_editors.begin(), _editors.end(), editor) == _editors.end())
        _editors.push_back(editor);
}

void ProductModel::Detach(NavigationEditor* editor)
{
    _editors.erase(std::remove(_editors.begin(), _editors.end(), editor), _editors.end());
}

// An editor must not attach or detach from within Refresh: the loop walks _editors itself, and
// either call could invalidate its iterators.
void ProductModel::Changed()
{
    for (NavigationEditor* editor : _editors)
        editor->Refresh();
}

std::uint64_t ProductModel::NextInstanceId()
{
    return ++_lastInstanceId;
}

} // namespace hostsim
