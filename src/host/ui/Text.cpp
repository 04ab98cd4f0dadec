#include "host/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "host/scene/RectTransform.h"
#include "host/scene/TemplateFields.h"
#include "host/ui/TextMeasurer.h"
#include "host/ui/UiFields.h"

namespace host {

bool ReadTextAnchor(TemplateFields &f, std::string_view key, TextAnchor &out) {
    return ReadEnum(f, key, out,
                    {{"UpperLeft", TextAnchor::UpperLeft},
                     {"UpperCenter", TextAnchor::UpperCenter},
                     {"UpperRight", TextAnchor::UpperRight},
                     {"MiddleLeft", TextAnchor::MiddleLeft},
                     {"MiddleCenter", TextAnchor::MiddleCenter},
                     {"MiddleRight", TextAnchor::MiddleRight},
                     {"LowerLeft", TextAnchor::LowerLeft},
                     {"LowerCenter", TextAnchor::LowerCenter},
                     {"LowerRight", TextAnchor::LowerRight}});
}

namespace {

// Rounding in summed glyph widths must not push an exactly fitting line over.
constexpr float WIDTH_SLACK = 0.01f;

// A piece that is never split unless it alone overflows: a word, a space, or one wide character.
void SplitUnits(std::string_view para, std::vector<std::string_view> &units) {
    units.clear();
    size_t start = 0;
    size_t pos = 0;
    while (pos < para.size()) {
        size_t at = pos;
        char32_t c = NextCodePoint(para, pos);
        if (c == U' ' || IsWideCodePoint(c)) {
            if (at > start) {
                units.push_back(para.substr(start, at - start));
            }
            units.push_back(para.substr(at, pos - at));
            start = pos;
        }
    }
    if (pos > start) {
        units.push_back(para.substr(start, pos - start));
    }
}

void TrimSpaces(std::string &s) {
    while (!s.empty() && s.back() == ' ') {
        s.pop_back();
    }
}

} // namespace

void WrapText(const std::string &text, float fontSize, bool bold, float maxWidth, TextLayoutResult &out) {
    const TextMeasurer &m = TextMeasurer::Current();
    out.lines.clear();
    out.widths.clear();
    std::vector<std::string_view> units;
    std::string_view all(text);
    auto push = [&](std::string &line) {
        TrimSpaces(line);
        out.widths.push_back(m.LineWidth(line, fontSize, bold));
        out.lines.push_back(std::move(line));
        line.clear();
    };
    size_t start = 0;
    while (start <= all.size()) {
        size_t nl = all.find('\n', start);
        std::string_view para =
            all.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        std::string line;
        if (maxWidth <= 0) {
            line.assign(para);
        } else {
            SplitUnits(para, units);
            for (std::string_view unit : units) {
                if (line.empty() && unit == " ") {
                    continue; // no leading blanks on a wrapped line
                }
                std::string candidate = line + std::string(unit);
                if (m.LineWidth(candidate, fontSize, bold) <= maxWidth + WIDTH_SLACK || line.empty()) {
                    line = std::move(candidate);
                } else {
                    push(line);
                    if (unit != " ") {
                        line.assign(unit);
                    }
                }
                // A word wider than the line is cut where it overflows.
                while (m.LineWidth(line, fontSize, bold) > maxWidth + WIDTH_SLACK) {
                    size_t cut = 0;
                    for (size_t p = 0; p < line.size();) {
                        size_t next = p;
                        NextCodePoint(line, next);
                        if (cut > 0 && m.LineWidth(std::string_view(line).substr(0, next), fontSize, bold) >
                                           maxWidth + WIDTH_SLACK) {
                            break;
                        }
                        cut = next;
                        p = next;
                    }
                    if (cut == 0 || cut >= line.size()) {
                        break;
                    }
                    std::string head = line.substr(0, cut);
                    line.erase(0, cut);
                    push(head);
                }
            }
        }
        push(line);
        if (nl == std::string_view::npos) {
            break;
        }
        start = nl + 1;
    }
}

Text::Text() { SetRaycastTarget(false); }

void Text::SetText(const std::string &text) {
    if (text != m_text) {
        m_text = text;
        MarkDirty();
    }
}

void Text::SetFontSize(float size) {
    size = std::max(1.0f, size);
    if (size != m_fontSize) {
        m_fontSize = size;
        MarkDirty();
    }
}

void Text::SetBold(bool bold) {
    if (bold != m_bold) {
        m_bold = bold;
        MarkDirty();
    }
}

void Text::SetAlignment(TextAnchor alignment) {
    if (alignment != m_alignment) {
        m_alignment = alignment;
        MarkDirty();
    }
}

void Text::SetSettings(const Settings &settings) {
    m_settings = settings;
    MarkDirty();
}

const TextLayoutResult &Text::Layout() const {
    glm::vec2 rect = Rect() != nullptr ? Rect()->Size() : glm::vec2(0.0f);
    if (m_layoutVersion == Version() && m_layoutRect == rect &&
        m_layoutMeasurer == TextMeasurer::Generation()) {
        return m_layout;
    }
    m_layoutVersion = Version();
    m_layoutMeasurer = TextMeasurer::Generation();
    m_layoutRect = rect;
    const TextMeasurer &m = TextMeasurer::Current();
    float maxWidth = m_settings.wrap ? rect.x : 0.0f;
    auto fits = [&](float size) {
        WrapText(m_text, size, m_bold, maxWidth, m_layout);
        float height =
            m.LineHeight(size) * m_settings.lineSpacing * static_cast<float>(m_layout.lines.size());
        float widest = m_layout.widths.empty()
                           ? 0.0f
                           : *std::max_element(m_layout.widths.begin(), m_layout.widths.end());
        return height <= rect.y + 0.01f && widest <= rect.x + 0.01f;
    };
    float size = m_fontSize;
    if (m_settings.bestFit) {
        float lo = std::max(1.0f, std::min(m_settings.minSize, m_settings.maxSize));
        size = std::max(lo, m_settings.maxSize);
        while (size > lo && !fits(size)) {
            size -= 1.0f;
        }
    }
    WrapText(m_text, size, m_bold, maxWidth, m_layout);
    m_layout.fontSize = size;
    m_layout.lineHeight = m.LineHeight(size) * m_settings.lineSpacing;
    if (!m_settings.verticalOverflow && m_layout.lineHeight > 0) {
        auto keep = static_cast<size_t>(std::max(1.0f, std::floor((rect.y + 0.01f) / m_layout.lineHeight)));
        if (m_layout.lines.size() > keep) {
            m_layout.lines.resize(keep);
            m_layout.widths.resize(keep);
        }
    }
    float widest =
        m_layout.widths.empty() ? 0.0f : *std::max_element(m_layout.widths.begin(), m_layout.widths.end());
    m_layout.size = {widest, m_layout.lineHeight * static_cast<float>(m_layout.lines.size())};
    return m_layout;
}

glm::vec2 Text::PreferredSize() const {
    TextLayoutResult tmp;
    WrapText(m_text, m_fontSize, m_bold, 0.0f, tmp);
    float widest = tmp.widths.empty() ? 0.0f : *std::max_element(tmp.widths.begin(), tmp.widths.end());
    return {widest, TextMeasurer::Current().LineHeight(m_fontSize) * m_settings.lineSpacing *
                        static_cast<float>(tmp.lines.size())};
}

} // namespace host

namespace host {

void Text::ReadFields(TemplateFields &f) {
    glm::vec4 color = Color();
    if (f.GetColor("color", color)) {
        SetColor(color);
    }
    bool raycast = RaycastTarget();
    if (f.Get("raycastTarget", raycast)) {
        SetRaycastTarget(raycast);
    }
    f.Get("text", m_text);
    f.Get("fontSize", m_fontSize);
    m_fontSize = std::max(1.0f, m_fontSize);
    f.Get("bold", m_bold);
    ReadTextAnchor(f, "alignment", m_alignment);
    Settings &s = m_settings;
    f.Get("wrap", s.wrap);
    f.Get("verticalOverflow", s.verticalOverflow);
    f.Get("bestFit", s.bestFit);
    f.Get("minSize", s.minSize);
    f.Get("maxSize", s.maxSize);
    f.Get("lineSpacing", s.lineSpacing);
    f.GetObject("outline", [&](TemplateFields &o) {
        s.outline = true;
        o.GetColor("color", s.outlineColor);
        o.Get("width", s.outlineWidth);
    });
    f.GetObject("shadow", [&](TemplateFields &o) {
        s.shadow = true;
        o.GetColor("color", s.shadowColor);
        o.Get("offset", s.shadowOffset);
    });
    MarkDirty();
}

} // namespace host
