/*
 * Writes each change to an append-only text file around the store's own write, and later replays
 * that file to judge a reopened store. A setter appends its line, lets the store write, then
 * appends a commit mark; inside a batch the mark waits for the outermost end. Check collects lines
 * as pending and moves them to the committed set at each mark, so whatever is still pending at the
 * end was in flight. It has to read the old file before a new SaveJournal is built on the same
 * path, because the constructor empties it.
 */
#include "SaveJournal.h"

#include "host/store/SqliteStore.h"

#include <bit>
#include <cinttypes>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <unistd.h>

namespace autoplay {

namespace {

// One journal line: kind, key, value, tab-separated; tabs, newlines and
// backslashes in keys and values escaped. Kinds: i int, f float (its bits in
// hex), s string, t text as the store read it back, d deleted, c commit mark.
void Escape(std::string_view text, std::string &out) {
    // After escaping, a raw tab can only be a field separator and a raw newline only the end of a
    // line, which lets Check split lines without looking inside keys or values.
    for (char ch : text) {
        switch (ch) {
        case '\\':
            out += "\\\\";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        default:
            out += ch;
        }
    }
}

// Undoes Escape: a backslash followed by t becomes a tab, by n a newline, and by another character
// that character itself, which covers the doubled backslash. A lone backslash at the very end is
// kept as it stands.
std::string Unescape(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char next = text[++i];
        out += next == 't' ? '\t' : next == 'n' ? '\n' : next;
    }
    return out;
}

struct Entry {
    char kind = 't';
    std::string value;
};
using Expected = std::map<std::string, Entry, std::less<>>;

// What the store must hold for one journalled key; empty when it does.
std::string Difference(const host::SqliteStore &store, const std::string &key, const Entry &want) {
    const std::string shown = "\"" + key + "\"";
    // A deletion is kept as an entry of its own, so a key that comes back after being deleted is
    // reported here and not as one that was never written.
    if (want.kind == 'd') {
        return store.HasKey(key) ? shown + " was deleted, the store still has it" : "";
    }
    if (!store.HasKey(key)) {
        return shown + " is missing (the journal committed " + want.value + ")";
    }
    bool same = false;
    std::string found;
    if (want.kind == 'i') {
        const std::optional<int> v = store.FindInt(key);
        same = v && std::to_string(*v) == want.value;
        found = v ? std::to_string(*v) : "not an int";
    } else if (want.kind == 'f') {
        const std::optional<float> v = store.FindFloat(key);
        // Floats are compared by bit pattern, not by value: 1.5 is journalled as 3fc00000 and must
        // come back as exactly those bits. This tells 0 from -0 and lets a NaN match itself, which
        // == would not.
        const uint32_t bits = v ? std::bit_cast<uint32_t>(*v) : 0;
        same = v && bits == std::strtoul(want.value.c_str(), nullptr, 16);
        found = v ? std::to_string(*v) : "not a float";
    } else {
        // Kinds s and t both compare as text. The opening lines are of kind t because ReadAll
        // takes its values through FindString, whatever type they were stored as.
        found = store.FindString(key).value_or("");
        same = found == want.value;
    }
    return same ? "" : shown + " is " + found + ", the journal committed " + want.value;
}

std::vector<std::string> Compare(const host::SqliteStore &store, const Expected &expected) {
    std::vector<std::string> out;
    for (const auto &[key, want] : expected) {
        if (std::string d = Difference(store, key, want); !d.empty()) {
            out.push_back(std::move(d));
        }
    }
    // The first loop goes through the journal's keys, so it cannot notice extra ones; this second
    // pass finds keys the store holds without any journal line.
    for (const std::string &key : store.Keys()) {
        if (!expected.contains(key)) {
            out.push_back("\"" + key + "\" is in the store but was never written");
        }
    }
    return out;
}

} // namespace

StoreText ReadAll(const host::SqliteStore &store) {
    StoreText all;
    for (const std::string &key : store.Keys()) {
        all[key] = store.FindString(key).value_or("");
    }
    return all;
}

SaveJournal::SaveJournal(std::unique_ptr<host::SqliteStore> store, const std::string &path,
                         const StoreText &start)
    : m_store(std::move(store)) {
    // O_TRUNC drops the previous process's journal. When the open fails m_fd stays -1, Append
    // writes nothing and the store goes on working without a witness.
    m_fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0644);
    if (m_fd < 0) {
        std::perror(("autoplay: " + path).c_str());
    }
    for (const auto &[key, text] : start) {
        Append('t', key, text);
    }
    // One mark closes the whole opening list, so a kill in the middle of it leaves those lines
    // pending rather than partly committed.
    Committed();
}

SaveJournal::~SaveJournal() {
    if (m_fd >= 0) {
        ::close(m_fd);
    }
}

// Each line goes out in one write(2): a kill leaves it whole or absent.
void SaveJournal::Append(char kind, std::string_view key, std::string_view value) {
    m_line.clear();
    m_line += kind;
    m_line += '\t';
    Escape(key, m_line);
    m_line += '\t';
    Escape(value, m_line);
    m_line += '\n';
    if (m_fd >= 0 && ::write(m_fd, m_line.data(), m_line.size()) != static_cast<ssize_t>(m_line.size())) {
        std::perror("autoplay: the save journal");
    }
}

void SaveJournal::Committed() {
    // Inside a batch the store has not committed yet, so a mark here would promise data that a
    // kill could still take away.
    if (m_batchDepth == 0) {
        Append('c', "", "");
    }
}

std::optional<int> SaveJournal::FindInt(std::string_view key) const { return m_store->FindInt(key); }
std::optional<float> SaveJournal::FindFloat(std::string_view key) const { return m_store->FindFloat(key); }
std::optional<std::string> SaveJournal::FindString(std::string_view key) const {
    return m_store->FindString(key);
}
bool SaveJournal::HasKey(std::string_view key) const { return m_store->HasKey(key); }

void SaveJournal::SetInt(std::string_view key, int value) {
    // The order of these three steps carries the proof. A kill after the line but before the
    // store's write leaves a pending entry the store lacks; a kill after the write but before the
    // mark leaves one the store has. Check accepts both.
    Append('i', key, std::to_string(value));
    m_store->SetInt(key, value);
    Committed();
}

void SaveJournal::SetFloat(std::string_view key, float value) {
    char bits[16];
    std::snprintf(bits, sizeof bits, "%08" PRIx32, std::bit_cast<uint32_t>(value));
    Append('f', key, bits);
    m_store->SetFloat(key, value);
    Committed();
}

void SaveJournal::SetString(std::string_view key, std::string_view value) {
    Append('s', key, value);
    m_store->SetString(key, value);
    Committed();
}

void SaveJournal::DeleteKey(std::string_view key) {
    Append('d', key, "");
    m_store->DeleteKey(key);
    Committed();
}

void SaveJournal::BeginBatch() {
    ++m_batchDepth;
    m_store->BeginBatch();
}

void SaveJournal::EndBatch() {
    // The store ends its batch before the mark is written. With two nested batches the first end
    // takes the depth from 2 to 1 and writes no mark; the second takes it to 0 and writes one for
    // everything since the outermost begin.
    m_store->EndBatch();
    if (m_batchDepth > 0) {
        --m_batchDepth;
    }
    Committed();
}

// Returns found = false when there is no journal to read, which callers take as a first start.
// Otherwise an empty difference list means that the store matches one of the two allowed states.
SaveJournal::Replay SaveJournal::Check(const std::string &path, const host::SqliteStore &store) {
    Replay replay;
    std::ifstream in(path);
    if (!in) {
        return replay;
    }
    replay.found = true;
    Expected committed;
    std::vector<std::pair<std::string, Entry>> pending;
    std::string line;
    // A line without its newline was cut by the kill: its write never reached the store.
    while (std::getline(in, line) && !in.eof()) {
        // Every line has two tabs, even the commit mark, whose key and value are empty. A complete
        // line with fewer ends the replay at once, since nothing after it could be trusted to line
        // up.
        const size_t tab1 = line.find('\t');
        const size_t tab2 = tab1 == std::string::npos ? tab1 : line.find('\t', tab1 + 1);
        if (line.empty() || tab2 == std::string::npos) {
            replay.differences.push_back("the journal has a damaged line: " + line);
            return replay;
        }
        if (line[0] == 'c') {
            // Entries are applied in the order they were written, so the last write to a key wins,
            // and a delete followed by a set ends as the set.
            for (auto &[key, entry] : pending) {
                committed[key] = std::move(entry);
            }
            pending.clear();
            continue;
        }
        pending.emplace_back(Unescape(std::string_view(line).substr(tab1 + 1, tab2 - tab1 - 1)),
                             Entry{line[0], Unescape(std::string_view(line).substr(tab2 + 1))});
    }
    replay.differences = Compare(store, committed);
    // With nothing pending the first comparison is final. With pending lines and no differences
    // the store did not take the transaction, or it changed nothing, so tookInFlight stays false.
    if (pending.empty() || replay.differences.empty()) {
        replay.inFlight = !pending.empty();
        return replay;
    }
    // The kill landed inside a transaction: the store may hold all of it (never a part).
    replay.inFlight = true;
    Expected withPending = committed;
    for (auto &[key, entry] : pending) {
        withPending[key] = std::move(entry);
    }
    // If the store matches neither state, the differences from the committed state are the ones
    // reported.
    if (std::vector<std::string> d = Compare(store, withPending); d.empty()) {
        replay.differences.clear();
        replay.tookInFlight = true;
    }
    return replay;
}

} // namespace autoplay
