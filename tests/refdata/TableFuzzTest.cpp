// Seeded random mutations of the shipped tables through the parser and every
// record class: nothing may crash, hang or read out of bounds, and what is
// loaded stays consistent with what was parsed.
#include "host/AssetRoot.h"
#include "host/Log.h"
#include "refdata/D2TableMgr.h"
#include "refdata/RefAchievement.h"
#include "refdata/RefBoost.h"
#include "refdata/RefCEO.h"
#include "refdata/RefCEOSkill.h"
#include "refdata/RefFloor.h"
#include "refdata/RefMap.h"
#include "refdata/RefMission.h"
#include "refdata/RefProduct.h"
#include "refdata/RefShop.h"
#include "refdata/RefSpin.h"
#include "refdata/RefTipGift.h"
#include "refdata/RefTipGuide.h"
#include "refdata/RefTipNews.h"
#include "refdata/RefUnits.h"
#include "refdata/RefUpgrade.h"
#include "refdata/RefWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A fixed seed makes a failing round repeatable. Each round depends on the random numbers drawn
// before it, so adding or removing a draw in Mutate changes all the rounds that follow.
constexpr unsigned SEED = 20261222;
// Spread over sixteen tables this is 9375 mutations each, if the time limit is not reached first.
constexpr int ROUNDS = 150000;
constexpr double MAX_SECONDS = 4.0; // a guard for slow machines; the rounds normally end first

// Binary mode keeps line endings and odd bytes exactly as shipped. A file that can't be opened
// gives an empty string, which the test rejects before it starts mutating.
std::string ReadTable(const std::string &name) {
    std::ifstream in(host::AssetRoot() + "/refdata/" + name + ".txt", std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Pieces that matter to the format: separators, blanks, signs, names, odd bytes.
const std::string TOKENS[] = {"\t",
                              "\n",
                              "\r\n",
                              "\r",
                              " ",
                              "",
                              "-",
                              "+",
                              "0",
                              "1.5",
                              "1,000",
                              "e99",
                              "NaN",
                              "chicken",
                              "BOOST_X2",
                              "True",
                              "yes",
                              "\xE3\x80\x80",
                              "\xC2\xA0",
                              "\xEF\xBB\xBF",
                              "\xFF",
                              "\xE3",
                              std::string(1, '\0'),
                              "2147483648",
                              "-2147483649",
                              "99999999999999999999e999"};

// The text is taken by value, so the caller's original stays intact and mutations don't pile up
// from round to round.
std::string Mutate(std::string text, std::mt19937 &rng) {
    // Returns an index from 0 to n - 1. For n == 0 it returns 0, because the distribution's upper
    // bound n - 1 would wrap round to a huge number.
    auto pick = [&](size_t n) { return n == 0 ? 0 : std::uniform_int_distribution<size_t>(0, n - 1)(rng); };
    int edits = 1 + static_cast<int>(pick(8));
    for (int e = 0; e < edits; ++e) {
        // The + 1 allows the position just past the last byte, which is valid for erase, insert
        // and resize but not for indexing.
        size_t at = pick(text.size() + 1);
        switch (pick(7)) {
        case 0: // delete a run
            // Removes 0 to 15 bytes. A run that reaches past the end is cut short, and erasing at
            // the very end does nothing.
            text.erase(at, pick(16));
            break;
        case 1: // insert a token
            // The empty token makes this edit do nothing. The NUL token is built with a length,
            // since a plain literal would end at the zero and be empty too.
            text.insert(at, TOKENS[pick(std::size(TOKENS))]);
            break;
        case 2: // random byte
            text.insert(text.begin() + static_cast<long>(at), static_cast<char>(pick(256)));
            break;
        case 3: { // duplicate a line
            // If at is itself on a newline, say at 10, start becomes 11 while end is 10. The
            // length end - start + 1 is then 0, and nothing is inserted.
            size_t start = text.rfind('\n', at);
            start = start == std::string::npos ? 0 : start + 1;
            size_t end = text.find('\n', at);
            std::string line =
                text.substr(start, end == std::string::npos ? std::string::npos : end - start + 1);
            // The copy goes in front of the original. If the last line has no newline, the two
            // join into one line, so "ab" becomes "abab".
            text.insert(start, line);
            break;
        }
        case 4: // truncate
            text.resize(at);
            break;
        case 5: // flip a bit
            // Edits can leave the text empty, and then there is no byte to index.
            if (!text.empty()) {
                text[pick(text.size())] ^= static_cast<char>(1 << pick(8));
            }
            break;
        default: // swap two lines' worth of bytes
            if (text.size() > 2) {
                // Exchanges two single bytes picked at random, possibly the same one twice.
                std::swap(text[pick(text.size())], text[pick(text.size())]);
            }
            break;
        }
    }
    return text;
}

template <class T> void LoadInto(const std::string &text) {
    ParsedTable parsed = D2TableMgr::LoadTableByText(T::TableName(), text, 2, 3);
    // Newlines plus one is the most lines the text can have: "a\nb" has one newline and two lines.
    // The parser may skip lines but must not make up rows, and a lone carriage return doesn't
    // count as a line end here.
    size_t lines = static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
    ASSERT_LE(parsed.Size(), lines);
    // The map is static and still holds the rows of an earlier round; the size check below is only
    // meaningful if it starts empty.
    T::cacheMap.Clear();
    D2TableMgr::LoadByTable(T::cacheMap, parsed);
    // Not an equality, because mutated rows may share a key or be dropped.
    ASSERT_LE(T::cacheMap.Size(), parsed.Size());
    for (const auto &[key, record] : T::cacheMap) {
        // Comparing addresses, not contents, shows that looking up a key leads to the very record
        // the iteration shows under it.
        ASSERT_EQ(T::cacheMap.Find(key), &record);
    }
}

using Loader = void (*)(const std::string &);
// Plain function pointers let loaders for unrelated record classes sit in one array and be picked
// by index.
struct Table {
    const char *name;
    Loader load;
};

const Table TABLES[] = {
    {"floor", &LoadInto<RefFloor>},
    {"product", &LoadInto<RefProduct>},
    {"units", &LoadInto<RefUnits>},
    {"world", &LoadInto<RefWorld>},
    {"map", &LoadInto<RefMap>},
    {"ceo", &LoadInto<RefCEO>},
    {"ceoskill", &LoadInto<RefCEOSkill>},
    {"boost", &LoadInto<RefBoost>},
    {"shop", &LoadInto<RefShop>},
    {"mission", &LoadInto<RefMission>},
    {"spin", &LoadInto<RefSpin>},
    {"upgrade", &LoadInto<RefUpgrade>},
    {"achievement", &LoadInto<RefAchievement>},
    {"tipgift", &LoadInto<RefTipGift>},
    {"tipguide", &LoadInto<RefTipGuide>},
    {"tipnews", &LoadInto<RefTipNews>},
};

} // namespace

TEST(TableFuzz, MutatedShippedTablesNeverBreakLoading) {
    // Thousands of expected error lines: keep them off the console.
    host::LogLevel was = host::Log::GetLevel();
    host::Log::SetLevel(static_cast<host::LogLevel>(3));
    std::vector<std::string> originals;
    for (const Table &t : TABLES) {
        originals.push_back(ReadTable(t.name));
        ASSERT_FALSE(originals.back().empty()) << t.name;
    }
    std::mt19937 rng(SEED);
    auto start = std::chrono::steady_clock::now();
    int rounds = 0;
    for (; rounds < ROUNDS; ++rounds) {
        // Takes the tables in turn: round 17 is index 1, product. Even a run cut short by the
        // clock spreads its rounds evenly.
        size_t i = static_cast<size_t>(rounds) % std::size(TABLES);
        std::string text = Mutate(originals[i], rng);
        TABLES[i].load(text);
        // A failed ASSERT inside the loader only returns from that function, so the loop has to
        // check for it. The round number, together with the fixed seed, is enough to find the
        // input again.
        if (HasFatalFailure()) {
            ADD_FAILURE() << "round " << rounds << " table " << TABLES[i].name;
            break;
        }
        std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
        // Checked after each round, so the limit can be overrun by the length of one round.
        if (spent.count() > MAX_SECONDS) {
            break;
        }
    }
    host::Log::SetLevel(was);
    // One hundred rounds give each table at least six mutations. A run that was slow or stopped
    // early must not pass as if it had tested something.
    EXPECT_GE(rounds, 100) << "too few rounds ran to mean anything";
}
