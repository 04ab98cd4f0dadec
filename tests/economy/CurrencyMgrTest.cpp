// The two wallets: rounding, store texts, bus messages and mission reports.
#include "economy/CurrencyMgr.h"
#include "common/BusRecorder.h"
#include "framework/LocalSave.h"
#include "framework/MissionType.h"
#include "framework/Send.h"
#include "host/Log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// What the wallet sent, reduced to what the tests compare: the double
// arguments, the argument count, and the mission type of a global report.
struct Bus {
    struct Seen {
        SendType type;
        std::vector<double> numbers;
        size_t count;
        int mission = -1;
    };
    // Listens from its construction, so a test that creates it after setting the opening balance
    // leaves that message out.
    testkit::BusRecorder recorder{SendType::GoldChange, SendType::DiamondChange, SendType::MissionValueAdd};

    // Converts the whole recording again at each call, so a later call includes the messages sent
    // since.
    std::vector<Seen> Heard() const {
        std::vector<Seen> out;
        for (const testkit::Message &m : recorder.messages) {
            const MsgArgs &a = m.args;
            Seen s{m.type, {}, a.Count()};
            for (size_t i = 0; i < a.Count(); ++i) {
                // Arguments of other kinds are left out of numbers, but count still includes them;
                // a message without arguments can so be told from one without doubles.
                if (a[i].Is(MsgArg::Kind::Double)) {
                    s.numbers.push_back(a[i].AsDouble());
                }
            }
            // The checks run left to right: the kind of a[2] is tested before AsInt reads it, and
            // a message that fails one of them keeps mission at -1.
            if (m.type == SendType::MissionValueAdd && a[0].IsEnum<MissionType>() &&
                a[2].Is(MsgArg::Kind::Int) && a[2].AsInt() == 0) {
                s.mission = static_cast<int>(a[0].AsEnum<MissionType>());
            }
            out.push_back(s);
        }
        return out;
    }
};

} // namespace

TEST(CurrencyMgr, FreshStoreStartsEmpty) {
    CurrencyMgr &wallet = CurrencyMgr::Instance();
    // The wallet is one shared instance that outlives a test, so Init or a Set call has to replace
    // what an earlier test left in it.
    wallet.Init();
    EXPECT_EQ(wallet.Gold(), 0);
    EXPECT_EQ(wallet.Diamond(), 0);
}

TEST(CurrencyMgr, AddCoinRoundsStoresAndReportsEarn) {
    CurrencyMgr &wallet = CurrencyMgr::Instance();
    wallet.Init();
    wallet.SetGold(10);
    Bus bus;
    // 10 + 0.4 = 10.4 rounds back to 10, so the balance does not grow, yet both messages carry the
    // unrounded 0.4.
    wallet.AddCoin(0.4);
    EXPECT_EQ(wallet.Gold(), 10);
    EXPECT_EQ(LocalSave::GetString("Gold", ""), "10");
    ASSERT_EQ(bus.Heard().size(), 2u);
    EXPECT_EQ(bus.Heard()[0].type, SendType::GoldChange);
    ASSERT_EQ(bus.Heard()[0].numbers.size(), 2u);
    EXPECT_NEAR(bus.Heard()[0].numbers[0], 0.4, 1e-12);
    EXPECT_EQ(bus.Heard()[0].numbers[1], 10);
    EXPECT_EQ(bus.Heard()[1].type, SendType::MissionValueAdd);
    EXPECT_EQ(bus.Heard()[1].mission, static_cast<int>(MissionType::Earn));
    EXPECT_EQ(bus.Heard()[1].numbers, std::vector<double>{0.4});
}

TEST(CurrencyMgr, RoundingTiesToEvenInMemoryButAwayFromZeroInTheStore) {
    // 12.5 and 2.5 make the two roundings differ; 13.5 does not, because 14 is both the even
    // neighbour and the one farther from zero. 1e20 is beyond a 64-bit integer and must still be
    // stored as plain digits without an exponent.
    struct Case {
        double set;
        double memory;
        const char *stored;
    } cases[] = {{12.5, 12, "13"},
                 {13.5, 14, "14"},
                 {2.5, 2, "3"},
                 {-2.5, -2, "-3"},
                 {12.6, 13, "13"},
                 {12.4, 12, "12"},
                 {1e20, 1e20, "100000000000000000000"}};
    CurrencyMgr &wallet = CurrencyMgr::Instance();
    for (const Case &c : cases) {
        wallet.SetGold(c.set);
        EXPECT_EQ(wallet.Gold(), c.memory) << c.set;
        EXPECT_EQ(LocalSave::GetString("Gold", ""), c.stored) << c.set;
    }
    // After a restart the stored text wins.
    wallet.SetGold(12.5);
    // Init reads "13" back, so the balance goes from 12 to 13 across a restart.
    wallet.Init();
    EXPECT_EQ(wallet.Gold(), 13);
}

TEST(CurrencyMgr, MinusCoinReportsTheAbsoluteSpend) {
    CurrencyMgr &wallet = CurrencyMgr::Instance();
    wallet.SetGold(100);
    Bus bus;
    // 100 - (-5) = 105: the balance rises, but the messages give the amount as 5 and the mission
    // report still counts it as Spend.
    wallet.MinusCoin(-5);
    EXPECT_EQ(wallet.Gold(), 105);
    ASSERT_EQ(bus.Heard().size(), 2u);
    EXPECT_EQ(bus.Heard()[0].numbers, (std::vector<double>{5, 105}));
    EXPECT_EQ(bus.Heard()[1].mission, static_cast<int>(MissionType::Spend));
    EXPECT_EQ(bus.Heard()[1].numbers, std::vector<double>{5});
    wallet.MinusCoin(30); // no affordability check here: callers check first
    EXPECT_EQ(wallet.Gold(), 75);
    wallet.MinusCoin(100);
    EXPECT_EQ(wallet.Gold(), -25);
}

TEST(CurrencyMgr, DiamondsStoreTheRoundedValueAndAnnounceWithoutArguments) {
    CurrencyMgr &wallet = CurrencyMgr::Instance();
    Bus bus;
    // Unlike gold, diamonds are rounded before they are saved, so memory and store agree on 2.
    wallet.SetDiamond(2.5);
    EXPECT_EQ(wallet.Diamond(), 2);
    EXPECT_EQ(LocalSave::GetString("Diamond", ""), "2");
    ASSERT_EQ(bus.Heard().size(), 1u);
    EXPECT_EQ(bus.Heard()[0].type, SendType::DiamondChange);
    EXPECT_EQ(bus.Heard()[0].count, 0u);
    wallet.AddDiamond(10);
    // The steps run on the rounded balance: 2 + 10 = 12, then 12 - 3.5 = 8.5.
    wallet.MinusDiamond(3.5);
    EXPECT_EQ(wallet.Diamond(), 8);    // 8.5 ties to even
    EXPECT_EQ(bus.Heard().size(), 3u); // no mission reports for diamonds
}

TEST(CurrencyMgr, UnparsableStoredTextReadsZeroWithAnError) {
    LocalSave::SetString("Gold", "lots");
    LocalSave::SetString("Diamond", "7");
    host::LogCapture log;
    CurrencyMgr &wallet = CurrencyMgr::Instance();
    wallet.Init();
    EXPECT_EQ(wallet.Gold(), 0);
    // The bad gold text does not keep Init from reading the diamonds.
    EXPECT_EQ(wallet.Diamond(), 7);
    EXPECT_TRUE(log.Has(host::LogLevel::Error, "lots Error:Input string was not in a correct format."));
}

TEST(CurrencyMgr, NonFiniteAmountsAreRefused) {
    CurrencyMgr &wallet = CurrencyMgr::Instance();
    wallet.SetGold(50);
    wallet.SetDiamond(5);
    Bus bus;
    host::LogCapture log;
    // A NaN let in would stay, since a sum with NaN is NaN again and no later credit could repair
    // the balance.
    wallet.AddCoin(NAN);
    wallet.SetGold(INFINITY);
    wallet.AddDiamond(-INFINITY);
    EXPECT_EQ(wallet.Gold(), 50);
    EXPECT_EQ(wallet.Diamond(), 5);
    EXPECT_EQ(LocalSave::GetString("Gold", ""), "50");
    EXPECT_TRUE(bus.Heard().empty());
    EXPECT_EQ(log.Count(host::LogLevel::Error), 3u);
}
