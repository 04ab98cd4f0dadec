#pragma once
// Reuses instances of scene-model templates. Idle instances wait, inactive,
// under the scene object "Pool"; a request takes one back (the same object)
// or makes a new copy of the template. Instances are named after their
// template plus "(Clone)"; templates are kept by name only, so a name first
// loaded from a folder path is reused when later asked for without one.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/Singleton.h"

namespace host {
class GameObject;
class Transform;
} // namespace host

class ObjectPool : public Singleton<ObjectPool> {
public:
    // Lifecycle: creates the scene object "Pool".
    void Init();

    // The parent of idle instances.
    host::Transform *PoolTrans();
    host::Transform *GetTrans() { return PoolTrans(); }

    // An active instance of the template `name` under `parent` (the pool when
    // the form has no parent; a null parent means a root of the scene), loaded as "Prefab/" + path + "/" +
    // name when a path is given. With isResetPos its local position and rotation are zeroed. Null (after the
    // loader's error) when the template is missing.
    host::GameObject *Get(std::string_view name, host::Transform *parent, bool isResetPos);
    host::GameObject *Get(std::string_view name, bool isResetPos);
    host::GameObject *Get(std::string_view path, std::string_view name, host::Transform *parent,
                          bool isResetPos);
    host::GameObject *Get(std::string_view path, std::string_view name, bool isResetPos);

    // Returns an instance to the pool (deactivated; moved under the pool with isResetParent).
    host::GameObject *Recycle(host::GameObject *o, bool isResetParent);

    // Called when a pooled instance is destroyed after all: it must not come back.
    void Forget(host::GameObject *o);

    std::map<std::string, std::vector<host::GameObject *>, std::less<>> poolDic;
    std::map<std::string, std::shared_ptr<const host::GameObject>, std::less<>> GODic;

private:
    host::Transform *poolTrans = nullptr;
    std::string m_instanceName; // reused key buffer: a warm Get allocates nothing
};
