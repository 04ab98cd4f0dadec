#pragma once
// LogOnce: an error line said once per text, for a window that redraws the
// same damaged row (a missing record, a NaN price) every frame or every tap.
#include <set>
#include <string>

class LogOnce {
public:
    // Logs `text` as an error the first time; false when it was said before.
    bool Error(const std::string &text);

private:
    std::set<std::string, std::less<>> m_said;
};
