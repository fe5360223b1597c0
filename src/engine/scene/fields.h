#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/core/json_fwd.h"
#include "engine/core/signal.h"
#include "engine/scene/node.h"

namespace engine {

/// A value in a template, on its way into a field. What does not fit throws.
class FieldValue {
public:
    FieldValue(const Json& json, Node& node) : json_(&json), node_(&node) {}

    const Json& Raw() const { return *json_; }
    /// The node of the component being bound.
    Node& Owner() const { return *node_; }

    bool Has(const std::string& key) const;
    FieldValue At(const std::string& key) const;
    std::vector<FieldValue> Items() const;
    bool IsText() const;
    /// The node that the value names: "." for the owner, else searched below the owner, then below each ancestor.
    Node& AsNode() const;
    AssetPtr AsAsset() const;
    /// The position of the value's text among the names.
    int AsChoice(const std::vector<std::string>& names) const;

    template <class T>
    T As() const {
        T value{};
        Read(*this, value);
        return value;
    }

    /// Reads a member of an object, if it is there.
    template <class T>
    void Optional(const std::string& key, T& into) const {
        if (Has(key)) Read(At(key), into);
    }

private:
    const Json* json_;
    Node* node_;
};

// How each type is written. To bind another, declare a Read beside it.

void Read(const FieldValue& value, bool& into);
void Read(const FieldValue& value, int& into);
void Read(const FieldValue& value, float& into);
void Read(const FieldValue& value, std::string& into);
/// [x, y], or one number for both.
void Read(const FieldValue& value, Vec2& into);
/// "#RRGGBB", "#RRGGBBAA" or four numbers.
void Read(const FieldValue& value, Color& into);

/// An enum is its number, unless the field was added with names.
template <class T>
requires std::is_enum_v<T>
void Read(const FieldValue& value, T& into) {
    into = static_cast<T>(value.As<int>());
}

/// A node, or the component of that type on it, by the node's name.
template <class T>
void Read(const FieldValue& value, Handle<T>& into) {
    if constexpr (std::is_same_v<T, Node>) {
        into = Handle<T>::Lasting(&value.AsNode());
    } else {
        into = Handle<T>::Lasting(value.AsNode().template Get<T>());
        if (!into) throw std::runtime_error("'" + value.AsNode().Name + "' has no component of the field's type");
    }
}

/// An asset, by its path.
template <std::derived_from<Asset> T>
void Read(const FieldValue& value, std::shared_ptr<T>& into) {
    into = std::dynamic_pointer_cast<T>(value.AsAsset());
    if (!into) throw std::runtime_error("the asset is of another kind");
}

template <class T>
void Read(const FieldValue& value, std::vector<T>& into) {
    into.clear();
    for (const FieldValue& item : value.Items()) into.push_back(item.As<T>());
}

/// Finds the handler on the node or its nearest ancestor. The call does nothing once the receiver is gone.
std::function<void(float)> ResolveHandler(Node& from, const HandlerBinding& binding);
HandlerBinding ReadHandlerBinding(const FieldValue& value);

/// Ties a signal to a handler, which gets the binding's argument, else the signal's own number or flag.
template <class... Args>
void Connect(Signal<Args...>& signal, Node& from, HandlerBinding binding) {
    signal.Add([call = ResolveHandler(from, binding)](Args... args) {
        if constexpr ((std::is_arithmetic_v<Args> && ...)) {
            call((0.0f + ... + static_cast<float>(args)));
        } else {
            ((void)args, ..., call(0.0f));
        }
    });
    signal.Binding = std::move(binding);
}

/// "Handler" or {"handler": "Handler", "arg": 1}.
template <class... Args>
void Read(const FieldValue& value, Signal<Args...>& into) {
    Connect(into, value.Owner(), ReadHandlerBinding(value));
}

/// What a clone knows while its fields are copied.
struct CloneContext {
    /// From each node and component of the original to its copy.
    std::map<const Object*, Object*> Copies;
    Node* Owner = nullptr;
};

template <class T>
void CopyField(const CloneContext&, const T& from, T& to) {
    to = from;
}

template <class T>
void CopyField(const CloneContext& context, const Handle<T>& from, Handle<T>& to) {
    const auto copy = context.Copies.find(from.Get());
    to = copy == context.Copies.end() ? from : Handle<T>::Lasting(static_cast<T*>(copy->second));
}

template <class T>
void CopyField(const CloneContext& context, const std::vector<Handle<T>>& from, std::vector<Handle<T>>& to) {
    to.resize(from.size());
    for (std::size_t i = 0; i < from.size(); ++i) CopyField(context, from[i], to[i]);
}

/// Listeners added by code stay with the original.
template <class... Args>
void CopyField(const CloneContext& context, const Signal<Args...>& from, Signal<Args...>& to) {
    if (!from.Binding.Name.empty()) Connect(to, *context.Owner, from.Binding);
}

/// The fields and handlers that a component offers to templates:
///
///     void Dialog::Describe(Fields& fields) {
///         Base::Describe(fields);
///         fields.Required("Title", &Dialog::Title).Add("Delay", &Dialog::Delay);
///         fields.Handler("OnClickOk", &Dialog::OnClickOk);
///     }
///     ENGINE_COMPONENT(Dialog);
class Fields {
public:
    struct Field {
        std::string Name;
        std::function<void(Component&, const FieldValue&)> Load;
        std::function<void(const CloneContext&, const Component&, Component&)> Copy;
        bool IsRequired = false;
    };
    using HandlerCall = std::function<void(Component&, float)>;

    template <class C, class T>
    Fields& Add(std::string name, T C::*member) {
        const auto load = [member](Component& to, const FieldValue& value) {
            Read(value, static_cast<C&>(to).*member);
        };
        All.push_back({std::move(name), load, Copier(member)});
        return *this;
    }

    /// An enum written by name; the names stand for 0, 1, 2 and so on.
    template <class C, class T>
    Fields& Add(std::string name, T C::*member, std::vector<std::string> names) {
        const auto load = [member, names](Component& to, const FieldValue& value) {
            static_cast<C&>(to).*member = static_cast<T>(value.AsChoice(names));
        };
        All.push_back({std::move(name), load, Copier(member)});
        return *this;
    }

    /// A field that every template must set.
    template <class C, class T>
    Fields& Required(std::string name, T C::*member) {
        Add(std::move(name), member).All.back().IsRequired = true;
        return *this;
    }

    template <class C>
    Fields& Handler(const std::string& name, void (C::*method)()) {
        Handlers[name] = [method](Component& receiver, float) { (static_cast<C&>(receiver).*method)(); };
        return *this;
    }

    /// A handler of one int, bool or float.
    template <class C, class Arg>
    Fields& Handler(const std::string& name, void (C::*method)(Arg)) {
        Handlers[name] = [method](Component& receiver, float arg) {
            (static_cast<C&>(receiver).*method)(static_cast<Arg>(arg));
        };
        return *this;
    }

    std::vector<Field> All;
    std::map<std::string, HandlerCall> Handlers;

private:
    template <class C, class T>
    static auto Copier(T C::*member) {
        return [member](const CloneContext& context, const Component& from, Component& to) {
            CopyField(context, static_cast<const C&>(from).*member, static_cast<C&>(to).*member);
        };
    }
};

/// A kind of component that templates can name and clones can copy.
struct ComponentType {
    std::string Name;
    std::unique_ptr<Component> (*Make)();
    Fields Members;

    static const ComponentType* Find(const std::string& name);
    static const ComponentType* Of(const Component& component);

    template <class T>
    static bool Register(std::string name) {
        ComponentType type{std::move(name), []() -> std::unique_ptr<Component> { return std::make_unique<T>(); }, {}};
        T::Describe(type.Members);
        return Register(typeid(T), std::move(type));
    }

private:
    static bool Register(std::type_index id, ComponentType type);
};

}  // namespace engine

/// Makes a component known to templates under its own name. It goes in the component's source file.
#define ENGINE_COMPONENT(Type) \
    [[maybe_unused]] static const bool kRegistered##Type = ::engine::ComponentType::Register<Type>(#Type)
