#pragma once
// CoinInfo: one physical coin of a factory's coin pile (a pooled "CoinRb" or
// "MoneyRb" with its rigid body), and the two coin looks.
namespace host {
class GameObject;
class Rigidbody;
class Transform;
} // namespace host

// The coin looks, named after their templates ("Coin", "Money").
enum class CoinType { Coin = 0, Money = 1 };

struct CoinInfo {
    host::GameObject *itemGO = nullptr;
    host::Transform *Trans = nullptr;
    host::Rigidbody *rb = nullptr;
    CoinType coinType = CoinType::Coin;
};
