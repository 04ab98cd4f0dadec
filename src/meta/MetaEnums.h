#pragma once
// States of the meta systems that are not table columns: mission and
// achievement progress, shop item states and the tip kinds. Stored values
// are part of the save format.

enum class MissionState { Idle = 0, Doing = 1, Complete = 2 };

enum class AchievementState { Doing = 1, Skip = 2, Complete = 3 };

enum class ShopItemState { InUse = 0, CanUse = 1, Lock = 2 };

enum class UnLockItemResult { Unlocked = 0, Fail = 1, Success = 2 };

enum class TipType { Guide = 0, News = 1, Gift = 2 };
