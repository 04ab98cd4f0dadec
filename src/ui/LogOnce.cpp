/*
 * Lets the set's insert result decide: a text already present is not logged again.
 */
#include "ui/LogOnce.h"

#include "host/Log.h"

bool LogOnce::Error(const std::string &text) {
    if (!m_said.insert(text).second) {
        return false;
    }
    host::Log::Error(text);
    return true;
}
