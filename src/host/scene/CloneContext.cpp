/*
 * Keeps pairs of original and copy pointers and finds them by binary search. Every Add must come
 * before Seal and every Map after it, since a search of an unsorted list can miss a pair that is
 * there.
 */
#include "host/scene/CloneContext.h"

#include <algorithm>

namespace host {

namespace {
template <class K, class V> V *Lookup(const std::vector<std::pair<const K *, V *>> &list, const K *key) {
    if (key == nullptr) {
        return nullptr;
    }
    auto it = std::lower_bound(list.begin(), list.end(), key,
                               [](const auto &entry, const K *k) { return entry.first < k; });
    if (it != list.end() && it->first == key) {
        return it->second;
    }
    // The key was not copied, so it is its own answer; the const_cast only gives back the
    // non-const type callers store.
    return const_cast<V *>(static_cast<const V *>(key));
}
} // namespace

GameObject *CloneContext::Map(const GameObject *original) const { return Lookup(m_objects, original); }

Component *CloneContext::Map(const Component *original) const { return Lookup(m_components, original); }

void CloneContext::Add(const GameObject *original, GameObject *copy) {
    m_objects.emplace_back(original, copy);
}

void CloneContext::Add(const Component *original, Component *copy) {
    m_components.emplace_back(original, copy);
}

void CloneContext::Seal() {
    // Must stay the same order as the comparison in Lookup.
    auto byKey = [](const auto &a, const auto &b) { return a.first < b.first; };
    std::sort(m_objects.begin(), m_objects.end(), byKey);
    std::sort(m_components.begin(), m_components.end(), byKey);
}

} // namespace host
