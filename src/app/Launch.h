#pragma once
// Launch: the start-up component. Logs the version lines, starts the load
// routine (tables, then every manager in a fixed order, then the main screen),
// drives the managers once per frame and saves on focus loss and quit.
#include "framework/SingletonMonoBehavior.h"
#include "host/Routine.h"

#include <string>
#include <vector>

class Launch : public SingletonMonoBehavior<Launch> {
public:
    // Host notices: focus changes and quit
    void OnApplicationFocus(bool focused);
    void OnApplicationQuit();

    // What ran, by name, so start-up and frame order can be checked:
    // every InitLogic step so far, and the updates of the last frame.
    const std::vector<std::string> &InitSteps() const { return m_initSteps; }
    const std::vector<const char *> &FrameSteps() const { return m_frameSteps; }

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
    template <class F> void Step(const char *name, F &&call);
    template <class F> void Tick(const char *name, F &&call);

    std::vector<std::string> m_initSteps;
    std::vector<const char *> m_frameSteps;
};
