/*
 * Hands out template instances by name and takes them back for reuse. Get looks for an idle
 * instance first, then for a known template, and loads a template only when both fail. Recycle
 * files the object under its current name, so that name links the two paths. The idle lists hold
 * plain pointers, which is why PoolMember calls Forget on destruction.
 */
#include "framework/ObjectPool.h"

#include <algorithm>

#include "framework/LocalAssetMgr.h"
#include "framework/PoolMember.h"
#include "host/scene/GameObject.h"
#include "host/scene/Scene.h"
#include "host/scene/Transform.h"

void ObjectPool::Init() { PoolTrans(); }

// Created on first use, so a Get or Recycle before Init works too.
host::Transform *ObjectPool::PoolTrans() {
    if (!poolTrans) {
        poolTrans = &host::Scene::Main().Create("Pool")->GetTransform();
    }
    return poolTrans;
}

host::GameObject *ObjectPool::Get(std::string_view name, host::Transform *parent, bool isResetPos) {
    return Get({}, name, parent, isResetPos);
}

host::GameObject *ObjectPool::Get(std::string_view name, bool isResetPos) {
    return Get({}, name, PoolTrans(), isResetPos);
}

host::GameObject *ObjectPool::Get(std::string_view path, std::string_view name, bool isResetPos) {
    return Get(path, name, PoolTrans(), isResetPos);
}

host::GameObject *ObjectPool::Get(std::string_view path, std::string_view name, host::Transform *parent,
                                  bool isResetPos) {
    // Name "Cow" looks up idle instances under "Cow(Clone)", while the template map uses plain
    // "Cow".
    m_instanceName.assign(name);
    m_instanceName.append("(Clone)");
    host::GameObject *parentObject = parent ? parent->GetGameObject() : nullptr;
    host::GameObject *instance = nullptr;
    auto idle = poolDic.find(m_instanceName);
    if (idle != poolDic.end() && !idle->second.empty()) {
        // Takes the instance that has waited longest and removes it from the list, so it cannot be
        // handed out twice.
        instance = idle->second.front();
        idle->second.erase(idle->second.begin());
        instance->SetParent(parentObject); // no parent: a root of the scene
    } else {
        auto known = GODic.find(name);
        if (known == GODic.end()) {
            std::string full = path.empty() ? std::string(name) : std::string(path) + "/" + std::string(name);
            std::shared_ptr<const host::GameObject> tmpl = LocalAssetMgr::Instance().Load_Prefab(full);
            // A failed load is not remembered, so the next request for the name tries again.
            if (!tmpl) {
                return nullptr;
            }
            known = GODic.emplace(std::string(name), std::move(tmpl)).first;
        }
        instance = host::GameObject::Instantiate(*known->second, parentObject);
        instance->AddComponent<PoolMember>();
    }
    // Recycle uses the object's name as its list key, so it must equal the key looked up here;
    // otherwise the instance would never be found again under this template.
    if (instance->Name() != m_instanceName) {
        instance->SetName(m_instanceName);
    }
    if (isResetPos) {
        instance->GetTransform().SetLocalPosition(glm::vec3(0.0f));
        instance->GetTransform().SetLocalEulerAngles(glm::vec3(0.0f));
    }
    // Activated last, once parent, name and any position reset are in place.
    instance->SetActive(true);
    return instance;
}

host::GameObject *ObjectPool::Recycle(host::GameObject *o, bool isResetParent) {
    // A null or destroyed object is returned untouched and never enters an idle list.
    if (!o || o->IsDestroyed()) {
        return o;
    }
    auto list = poolDic.find(o->Name());
    if (list == poolDic.end()) {
        list = poolDic.emplace(o->Name(), std::vector<host::GameObject *>()).first;
    }
    // Recycling twice must not let two later requests share one object.
    if (std::find(list->second.begin(), list->second.end(), o) == list->second.end()) {
        list->second.push_back(o);
    }
    if (isResetParent) {
        o->SetParent(PoolTrans()->GetGameObject());
    }
    o->SetActive(false);
    return o;
}

void ObjectPool::Forget(host::GameObject *o) {
    // Searches every list instead of the one for the current name, since the object may have been
    // renamed after it was filed.
    for (auto &[name, list] : poolDic) {
        list.erase(std::remove(list.begin(), list.end(), o), list.end());
    }
}
