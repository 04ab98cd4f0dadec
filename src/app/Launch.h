#pragma once
// Launch: the start-up component. Logs the version lines, starts the load
// routine (tables, then every manager in a fixed order, then the main screen),
// drives the managers once per frame and saves on focus loss and quit.
#include "framework/SingletonMonoBehavior.h"
#include "host/Routine.h"

#include <span>
#include <string>
#include <vector>

// One named step of start-up or of the frame.
struct LaunchStep {
    const char *name;
    void (*run)();
};

class Launch : public SingletonMonoBehavior<Launch> {
public:
    // Host notices: focus changes and quit
    void OnApplicationFocus(bool focused);
    void OnApplicationQuit();

    // What ran, by name, so start-up and frame order can be checked:
    // every InitLogic step so far, and the updates of the last frame.
    const std::vector<std::string> &InitSteps() const { return m_initSteps; }
    const std::vector<const char *> &FrameSteps() const { return m_frameSteps; }

    // The step lists themselves, in their order (tests and benchmarks bring
    // managers up and tick them from these rather than typing the order again):
    // InitLogic's managers, InitView's, and the frame's while the play state is Game.
    static std::span<const LaunchStep> LogicSteps();
    static std::span<const LaunchStep> ViewSteps();
    static std::span<const LaunchStep> GameFrameSteps();
    static std::span<const LaunchStep> ViewFrameSteps();

protected:
    // Creation (replaces the duplicate check), first activation, every frame
    void Awake() override;
    void Start() override;
    void Update(float deltaTime) override;

private:
    host::Routine InitClient();
    void InitLogic();
    void InitView();
    void UpdateView();
    void SaveData();
    template <class Names> static void RunSteps(std::span<const LaunchStep> steps, Names &ran);

    std::vector<std::string> m_initSteps;
    std::vector<const char *> m_frameSteps;
};
