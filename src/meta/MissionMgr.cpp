/*
 * Fills the mission slots and feeds them progress. SetMissionInfo tries the first idle scripted
 * mission and otherwise generates one of a type no slot holds. A MissionValueAdd message first
 * updates the shared counters, then the slots of that type, and last the count of collectable
 * missions. When a slot is collected, it calls MissionComplete to be filled again.
 */
#include "meta/MissionMgr.h"

#include "economy/FactoryMgr.h"
#include "framework/LocalSave.h"
#include "framework/SaveKeys.h"
#include "framework/Send.h"
#include "host/Random.h"
#include "host/Services.h"
#include "refdata/RefEnums.h"
#include "refdata/RefMission.h"

#include <algorithm>
#include <cmath>

namespace {
// Amounts may arrive as any number kind; read them as a double.
double ReadNumber(const MsgArg &arg) {
    // Any kind that is not a number reads as 0, so the message is still handled but adds nothing.
    switch (arg.GetKind()) {
    case MsgArg::Kind::Double:
    case MsgArg::Kind::Float:
        return arg.AsDouble();
    case MsgArg::Kind::Int:
    case MsgArg::Kind::Int64:
    case MsgArg::Kind::Enum:
        return static_cast<double>(arg.AsInt64());
    default:
        return 0;
    }
}
} // namespace

void MissionMgr::Init() {
    InitList();
    InitMsg();
}

void MissionMgr::Clear() { ClearMsg(); }

void MissionMgr::InitMsg() {
    static constexpr MsgHandler<MissionMgr> handlers[] = {
        {SendType::MissionValueAdd, &MissionMgr::OnMissionValueAdd},
    };
    subscriptions.Register(this, handlers);
}

void MissionMgr::ClearMsg() { subscriptions.Clear(); }

void MissionMgr::InitList() {
    // Built before the slots, whose constructor finds its scripted mission through GetMissionData.
    missionDataList.clear();
    for (const auto &[key, rec] : RefMission::cacheMap) {
        const RefMission *ref = &rec;
        missionDataList.push_back(std::make_unique<MissionData>(ref));
    }
    m_curMissionList.clear();
    for (int i = 0; i < maxSelectMission; ++i) {
        auto info = std::make_unique<MissionInfo>(i);
        // Only the slots already in the list count as "other slots" here.
        if (info->TargetValue() == 0) {
            SetMissionInfo(info.get());
        }
        m_curMissionList.push_back(std::move(info));
    }
    RefreshMissionTip();
}

MissionInfo *MissionMgr::GetMissionInfo(int index) const {
    for (const auto &info : m_curMissionList) {
        if (info->MissionIndex() == index) {
            return info.get();
        }
    }
    return nullptr;
}

MissionData *MissionMgr::GetMissionData(int missionID) const {
    // Id 0 is what a slot stores when it holds no scripted mission.
    if (missionID == 0) {
        return nullptr;
    }
    for (const auto &data : missionDataList) {
        if (data->refMission->MissionId == missionID) {
            return data.get();
        }
    }
    return nullptr;
}

void MissionMgr::SetMissionInfo(MissionInfo *info) {
    auto slotHas = [this](MissionType type) {
        return std::any_of(m_curMissionList.begin(), m_curMissionList.end(),
                           [type](const auto &slot) { return slot->GetMissionType() == type; });
    };
    for (const auto &data : missionDataList) {
        if (data->GetMissionState() != MissionState::Idle) {
            continue;
        }
        // The first idle story mission waits while its type is already on offer.
        if (!slotHas(data->refMission->MissionType)) {
            data->SetMissionState(MissionState::Doing);
            info->SetData(data.get());
            return;
        }
        // Later idle missions are not tried, which keeps the story in table order; the slot gets a
        // generated mission meanwhile.
        break;
    }

    double income = FactoryMgr::Instance().FactorysPerSecondIncome();
    std::vector<MissionType> types;
    for (MissionType type : randomTypeList) {
        bool needsIncome = type == MissionType::Earn || type == MissionType::Spend;
        // Without income an earn or spend target would be 0, which reads as an empty slot.
        if ((needsIncome && income == 0) || slotHas(type)) {
            continue;
        }
        types.push_back(type);
    }
    if (types.empty()) {
        // The slot stays empty, for example when there is no income yet and another slot already
        // has PlayTime. MissionComplete tries it again later.
        return;
    }
    host::Random &rng = host::Services::Get().Rng();
    MissionType type = types[rng.Range(0, static_cast<int>(types.size()) - 1)];
    int k = rng.Range(1, 4);
    // PlayTime asks for 5 to 8 minutes, the others for 20 to 50 minutes of the present income.
    // With k = 2 and an income of 100 per second the target is 100 * 3 * 600 = 180000, and the
    // reward is 4 diamonds.
    double target = type == MissionType::PlayTime ? k + 4 : income * (k + 1) * 10 * 60;
    info->SetData(type, target, k + 2);
}

void MissionMgr::MissionComplete(MissionInfo *info) {
    SetMissionInfo(info);
    // Also retries slots left empty earlier, since income may have started or a type become free.
    for (const auto &slot : m_curMissionList) {
        if (slot->GetMissionType() == MissionType::Null) {
            SetMissionInfo(slot.get());
        }
    }
    RefreshMissionTip();
}

void MissionMgr::RefreshMissionTip() {
    int count = static_cast<int>(std::count_if(m_curMissionList.begin(), m_curMissionList.end(),
                                               [](const auto &slot) { return slot->CanComplete(); }));
    // Sent only when the number changes, because this runs on every progress message.
    if (count != m_completeCount) {
        m_completeCount = count;
        Send::SendMsg(SendType::MissionTip);
    }
}

double MissionMgr::GetCounter(MissionType type, int factoryId) const {
    return LocalSave::GetDouble(CounterKey(type, factoryId));
}

std::string MissionMgr::CounterKey(MissionType type, int factoryId) {
    return SaveKeys::MissionProgress(EnumName(type), factoryId);
}

void MissionMgr::OnMissionValueAdd(const MsgArgs &args) {
    // The arguments are, in order, the mission type, the amount and the factory id.
    auto type = args[0].AsEnum<MissionType>();
    double value = ReadNumber(args[1]);
    int factoryId = args[2].AsInt();

    if (type == MissionType::UnlockFactory) {
        // Counts unlocked factories: the value carried is not used.
        std::string key = CounterKey(type, 0);
        // Counted even when no slot shows this type, so a story mission offered later starts from
        // the true number.
        LocalSave::SetDouble(key, std::nearbyint(LocalSave::GetDouble(key) + 1));
    } else if (type == MissionType::ReachFloor || type == MissionType::ReachFloorAny) {
        std::string key = CounterKey(type, factoryId);
        // Keeps the highest floor level reached: after 15, a report of 12 changes nothing.
        if (value > LocalSave::GetDouble(key)) {
            LocalSave::SetDouble(key, std::nearbyint(value));
        }
    }
    // Runs after the counters are stored, because a scripted slot ignores the value and reads its
    // counter again.
    for (const auto &slot : m_curMissionList) {
        if (slot->GetMissionType() == type) {
            slot->AddValue(value);
        }
    }
    Send::SendMsg(SendType::MissionValueChange);
    RefreshMissionTip();
}
