/*
 * Sets up an architecture in a fixed order and finds the one the application uses. During Create,
 * adopted models and systems wait in queues; once inited_ is set, Adopt initialises later ones at
 * once.
 */
#include "framework/architecture/architecture.h"

#include <stdexcept>
#include <string>

#include "framework/architecture/roles.h"

namespace Tovrin::Framework {
namespace {

struct Application {
    IArchitecture* Instance = nullptr;
    IArchitecture& (*Accessor)() = nullptr;
};

/// Goes by index because a part may register further parts while it is being initialised.
template <class Part>
void InitAll(std::vector<Part*>& parts) {
    for (size_t i = 0; i < parts.size(); ++i) parts[i]->Init();
    parts.clear();
}

}  // namespace

// Removes the newest part first, while the container and the events still exist, so a part's
// destructor can still reach parts registered before it.
IArchitecture::~IArchitecture() {
    while (!parts_.empty()) parts_.pop_back();
}

void IArchitecture::Create(const std::function<void()>& patch) {
    auto& application = engine::Global<Application>();
    // Set before Init, so parts without an architecture of their own already find this one. Later
    // architectures leave it unchanged.
    if (!application.Instance) application.Instance = this;
    Init();
    patch();
    InitAll(waitingModels_);
    InitAll(waitingSystems_);
    inited_ = true;
}

void IArchitecture::Adopt(AbstractModel& model) {
    model.SetArchitecture(*this);
    inited_ ? model.Init() : waitingModels_.push_back(&model);
}

void IArchitecture::Adopt(AbstractSystem& system) {
    system.SetArchitecture(*this);
    inited_ ? system.Init() : waitingSystems_.push_back(&system);
}

void IArchitecture::ThrowNotRegistered(const std::type_info& type) {
    throw std::logic_error(std::string("Not registered with the architecture: ") + type.name());
}

IArchitecture& ApplicationArchitecture() {
    const auto& application = engine::Global<Application>();
    if (application.Instance) return *application.Instance;
    if (!application.Accessor) throw std::logic_error("No architecture has been made yet");
    // Asked again on each call until some Create has filled Instance.
    return application.Accessor();
}

void SetApplicationArchitecture(IArchitecture& (*accessor)()) {
    engine::Global<Application>().Accessor = accessor;
}

}  // namespace Tovrin::Framework
