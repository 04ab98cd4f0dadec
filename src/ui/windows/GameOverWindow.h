#pragma once
// GameOverWindow: everything it shows and does comes from its template.
#include "ui/BaseWindowWrapper.h"

class GameOverWindow : public BaseWindowWrapper<GameOverWindow> {
public:
    static constexpr const char *CLASS_NAME = "GameOverWindow";
};
