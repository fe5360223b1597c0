#pragma once

#include "framework/architecture/capabilities.h"

// The roles a class can play in the architecture, each with the capabilities that go with it. A class that needs one
// more derives from it too: `class GameModel : public AbstractModel, public ICanGetModel`.

namespace Tovrin::Framework {

/// A part that the architecture initialises once.
class IInitializable {
public:
    virtual ~IInitializable() = default;
    void Init() { OnInit(); }

protected:
    virtual void OnInit() {}
};

/// Holds state and writes it through to storage.
class AbstractModel : public IInitializable, public ICanGetUtility, public ICanSendEvent {};

/// Holds logic that spans models. Initialised after all of them.
class AbstractSystem : public IInitializable,
                       public ICanGetModel,
                       public ICanGetSystem,
                       public ICanGetUtility,
                       public ICanSendEvent,
                       public ICanRegisterEvent {};

/// Acts through the event handlers that its initialisation registers.
class AbstractController : public IInitializable, public ICanUseArchitecture {};

/// Marks a service that the architecture stores but never initialises.
struct IUtility {};

/// One change of the game's state: first the models are changed, then the events are sent that views react to.
class AbstractCommand : public ICanGetModel,
                        public ICanGetSystem,
                        public ICanGetUtility,
                        public ICanSendCommand,
                        public ICanSendQuery,
                        public ICanSendEvent {
public:
    virtual ~AbstractCommand() = default;

    void Execute() {
        HandleModelData();
        HandleEvent();
    }

protected:
    virtual void HandleModelData() {}
    virtual void HandleEvent() {}
};

/// One question about the game's state, answered afresh each time.
template <class Result>
class AbstractQuery : public ICanGetModel, public ICanGetSystem, public ICanSendQuery {
public:
    virtual ~AbstractQuery() = default;
    Result Do() { return OnDo(); }

protected:
    virtual Result OnDo() = 0;
};

}  // namespace Tovrin::Framework
