#pragma once

#include "engine/core/global.h"
#include "framework/architecture/ioc_container.h"
#include "framework/architecture/type_event_system.h"

namespace Tovrin::Framework {

class AbstractModel;
class AbstractSystem;

/// Owns the models, systems, utilities and controllers, runs commands and queries and carries the events.
/// Most code reaches it through the roles and capabilities of "framework/architecture/roles.h".
class IArchitecture {
public:
    IArchitecture() = default;
    IArchitecture(const IArchitecture&) = delete;
    IArchitecture& operator=(const IArchitecture&) = delete;
    virtual ~IArchitecture();

    template <class T>
    T& RegisterModel(std::unique_ptr<T> model = std::make_unique<T>()) {
        T& registered = RegisterUtility(std::move(model));
        Adopt(registered);
        return registered;
    }

    template <class T>
    T& RegisterSystem(std::unique_ptr<T> system = std::make_unique<T>()) {
        return RegisterModel(std::move(system));
    }

    template <class T>
    T& RegisterUtility(std::unique_ptr<T> utility = std::make_unique<T>()) {
        T& registered = Own(std::move(utility));
        container_.Register(registered);
        return registered;
    }

    /// A controller is initialised at once and cannot be looked up.
    template <class T>
    T& RegisterController(std::unique_ptr<T> controller = std::make_unique<T>()) {
        T& registered = Own(std::move(controller));
        registered.SetArchitecture(*this);
        registered.Init();
        return registered;
    }

    /// The model, system or utility registered as T, or null. The getters below throw instead.
    template <class T>
    T* Find() const {
        return container_.Get<T>();
    }
    template <class T>
    T& GetModel() const {
        return Require<T>();
    }
    template <class T>
    T& GetSystem() const {
        return Require<T>();
    }
    template <class T>
    T& GetUtility() const {
        return Require<T>();
    }

    /// Runs a command that the caller has made and filled.
    template <class Command>
    void SendCommand(Command&& command) {
        command.SetArchitecture(*this);
        command.Execute();
    }

    template <class Query>
    auto SendQuery(Query&& query) {
        query.SetArchitecture(*this);
        return query.Do();
    }

    template <class Event>
    void SendEvent(Event event) {
        events_.Send(std::move(event));
    }
    template <class Event>
    void SendEvent() {
        events_.Send<Event>();
    }

    /// Takes a receiver and its method, or one closure.
    template <class Event, class... Handler>
    CustomUnRegister RegisterEvent(Handler... handler) {
        return events_.Register<Event>(std::move(handler)...);
    }
    template <class Event, class Receiver, class Method>
    void UnRegisterEvent(Receiver* receiver, Method method) {
        events_.UnRegister<Event>(receiver, method);
    }

protected:
    /// Registers the application's parts.
    virtual void Init() = 0;

    /// Registers the parts, runs `patch`, then initialises the models and after them the systems.
    void Create(const std::function<void()>& patch);

private:
    template <class T>
    T& Own(std::unique_ptr<T> part) {
        T& owned = *part;
        parts_.emplace_back(std::move(part));
        return owned;
    }

    template <class T>
    T& Require() const {
        T* part = Find<T>();
        if (!part) ThrowNotRegistered(typeid(T));
        return *part;
    }

    [[noreturn]] static void ThrowNotRegistered(const std::type_info& type);
    void Adopt(AbstractModel& model);
    void Adopt(AbstractSystem& system);

    bool inited_ = false;
    std::vector<AbstractModel*> waitingModels_;
    std::vector<AbstractSystem*> waitingSystems_;
    std::vector<std::shared_ptr<void>> parts_;
    IOCContainer container_;
    TypeEventSystem events_;
};

/// Base of an application's architecture T, which is made on the first call of `Interface`.
template <class T>
class Architecture : public IArchitecture {
public:
    static IArchitecture& Interface() {
        auto& slot = engine::Global<Slot>();
        if (!slot.Instance) {
            // Stored before it is set up: the parts call Interface while they are being initialised.
            slot.Instance = std::make_unique<T>();
            slot.Instance->Create([&slot] {
                if (slot.Patch) slot.Patch(*slot.Instance);
            });
        }
        return *slot.Instance;
    }

    /// A hook that runs once, between `Init` and the initialisation of the models.
    static std::function<void(T&)>& OnRegisterPatch() { return engine::Global<Slot>().Patch; }

private:
    struct Slot {
        std::unique_ptr<T> Instance;
        std::function<void(T&)> Patch;
    };
};

/// The architecture of components, panels and utilities: the first one made in this run, or else the one that the
/// accessor given to `SetApplicationArchitecture` makes. Throws when there is neither.
IArchitecture& ApplicationArchitecture();
void SetApplicationArchitecture(IArchitecture& (*accessor)());

}  // namespace Tovrin::Framework
