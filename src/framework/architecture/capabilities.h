#pragma once

#include "framework/architecture/architecture.h"

// A class gains an operation on the architecture by deriving from the capability that carries it.

namespace Tovrin::Framework {

/// Belongs to the architecture that was set on it, or to the application's when none was.
class IBelongToArchitecture : public EventReceiver {
public:
    IBelongToArchitecture() = default;
    IBelongToArchitecture(const IBelongToArchitecture&) = default;
    IBelongToArchitecture& operator=(const IBelongToArchitecture&) = default;

    IArchitecture& GetArchitecture() const { return architecture_ ? *architecture_ : ApplicationArchitecture(); }
    void SetArchitecture(IArchitecture& architecture) { architecture_ = &architecture; }

private:
    IArchitecture* architecture_ = nullptr;
};

struct ICanGetModel : virtual IBelongToArchitecture {
    template <class T>
    T& GetModel() const {
        return GetArchitecture().GetModel<T>();
    }
};

struct ICanGetSystem : virtual IBelongToArchitecture {
    template <class T>
    T& GetSystem() const {
        return GetArchitecture().GetSystem<T>();
    }
};

struct ICanGetUtility : virtual IBelongToArchitecture {
    template <class T>
    T& GetUtility() const {
        return GetArchitecture().GetUtility<T>();
    }
};

/// `SendCommand<MoveCommand>(from, to)` makes the command from the arguments; `SendCommand(command)` runs a given one.
struct ICanSendCommand : virtual IBelongToArchitecture {
    template <class Command, class... Args>
    void SendCommand(Args&&... args) const {
        GetArchitecture().SendCommand(Command(std::forward<Args>(args)...));
    }

    template <int = 0, class Command>
    void SendCommand(Command&& command) const {
        GetArchitecture().SendCommand(command);
    }
};

/// `SendQuery<CanMoveQuery>(from, to)` makes the query from the arguments; `SendQuery(query)` asks a given one.
struct ICanSendQuery : virtual IBelongToArchitecture {
    template <class Query, class... Args>
    auto SendQuery(Args&&... args) const {
        return GetArchitecture().SendQuery(Query(std::forward<Args>(args)...));
    }

    template <int = 0, class Query>
    auto SendQuery(Query&& query) const {
        return GetArchitecture().SendQuery(query);
    }
};

/// `SendEvent(WinEvent{score})` or `SendEvent<RestartEvent>()`.
struct ICanSendEvent : virtual IBelongToArchitecture {
    template <class Event>
    void SendEvent(Event event) const {
        GetArchitecture().SendEvent(std::move(event));
    }

    template <class Event>
    void SendEvent() const {
        GetArchitecture().SendEvent<Event>();
    }
};

/// `RegisterEvent(this, &View::OnWin)` for a method that takes the event. A method without parameters, or a closure,
/// names the event: `RegisterEvent<WinEvent>(this, &View::Refresh)`. A destroyed receiver's methods are not called.
struct ICanRegisterEvent : virtual IBelongToArchitecture {
    template <int = 0, class Receiver, class Owner, class Event>
    CustomUnRegister RegisterEvent(Receiver* receiver, void (Owner::*method)(Event)) const {
        return GetArchitecture().RegisterEvent<std::remove_cvref_t<Event>>(receiver, method);
    }

    template <class Event, class... Handler>
    CustomUnRegister RegisterEvent(Handler... handler) const {
        return GetArchitecture().RegisterEvent<Event>(std::move(handler)...);
    }

    template <int = 0, class Receiver, class Owner, class Event>
    void UnRegisterEvent(Receiver* receiver, void (Owner::*method)(Event)) const {
        GetArchitecture().UnRegisterEvent<std::remove_cvref_t<Event>>(receiver, method);
    }

    template <class Event, class Receiver, class Method>
    void UnRegisterEvent(Receiver* receiver, Method method) const {
        GetArchitecture().UnRegisterEvent<Event>(receiver, method);
    }
};

/// Every capability at once, for scene components, panels and tests.
struct ICanUseArchitecture : ICanGetModel,
                             ICanGetSystem,
                             ICanGetUtility,
                             ICanSendCommand,
                             ICanSendQuery,
                             ICanSendEvent,
                             ICanRegisterEvent {};

}  // namespace Tovrin::Framework
