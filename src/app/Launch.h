#pragma once
// Launch: the start-up component. Logs the version lines, starts the load
// routine (tables, then every manager in a fixed order, then the main screen),
// drives the managers once per frame and saves on focus loss and quit.
#include "framework/Singleton.h"
#include "host/Routine.h"

#include <string>
#include <vector>

class Launch : public Singleton<Launch> {
public:
    // Host calls: creation, first activation, every frame, focus, quit
    void Awake();
    void Start();
    void Update();
    void OnApplicationFocus(bool focused);
    void OnApplicationQuit();

    // What ran, by name, so start-up and frame order can be checked:
    // every InitLogic step so far, and the updates of the last frame.
    const std::vector<std::string> &InitSteps() const { return m_initSteps; }
    const std::vector<const char *> &FrameSteps() const { return m_frameSteps; }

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
    bool m_started = false;
};
