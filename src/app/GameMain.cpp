#include "app/GameMain.h"

#include "host/AppDriver.h"
#include "host/Log.h"

namespace {

class PlaceholderApp final : public host::App {
public:
    void Start() override { host::Log::Info(" Launch Awake Begin......"); }
    void Frame() override {}
    void FocusChanged(bool) override {}
    void Quit() override {}
};

} // namespace

int GameMain(int, char **) {
    PlaceholderApp app;
    host::HeadlessDriver driver;
    host::DriverOptions options;
    options.frames = 1;
    options.fixedDt = 0.016f;
    return driver.Run(app, options);
}
