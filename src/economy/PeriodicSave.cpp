#include "economy/PeriodicSave.h"

#include "host/KeyValueStore.h"
#include "host/Services.h"

#include <algorithm>

void PeriodicSave::Add(const void *owner, std::function<void()> save) {
    for (Saver &s : m_savers) {
        if (s.owner == owner) {
            s.save = std::move(save);
            return;
        }
    }
    m_savers.push_back({owner, std::move(save)});
}

void PeriodicSave::Remove(const void *owner) {
    std::erase_if(m_savers, [owner](const Saver &s) { return s.owner == owner; });
}

void PeriodicSave::Tick(float realDelta) {
    if (realDelta > 0) {
        m_elapsed += realDelta;
    }
    if (m_elapsed >= INTERVAL) {
        SaveNow();
    }
}

void PeriodicSave::SaveNow() {
    m_elapsed = 0;
    // Savers only write the store; they never add or remove savers. One batch: the
    // dozen values commit together, so the save costs the frame one commit.
    host::KeyValueStore::Batch batch(host::Services::Get().Store());
    for (size_t i = 0; i < m_savers.size(); ++i) {
        if (m_savers[i].save) {
            m_savers[i].save();
        }
    }
}
