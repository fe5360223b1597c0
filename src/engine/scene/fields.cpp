/*
 * Turns template values into field values and keeps the registry of component types. A Read fits
 * one value to one type, and nested values stay pointers into the same JSON, which must outlive
 * them. ResolveHandler uses the registry to turn a handler's name into a call. A name that cannot
 * be resolved throws.
 */
#include "engine/scene/fields.h"

#include <algorithm>
#include <charconv>
#include <nlohmann/json.hpp>

#include "engine/core/engine.h"

namespace engine {
namespace {

/// Filled before main() and constant from then on.
std::map<std::type_index, ComponentType>& Types() {
    // Made on first use, because registrations run in the static initialisers of other source
    // files, in no fixed order.
    static std::map<std::type_index, ComponentType> types;
    return types;
}

Color ParseColor(std::string text) {
    constexpr std::size_t kWithoutAlpha = sizeof("#RRGGBB") - 1;
    // Without alpha the colour is opaque: "#FF8000" becomes "#FF8000FF", read as 255, 128, 0, 255
    // and divided to about 1, 0.5, 0, 1.
    if (text.size() == kWithoutAlpha) text += "FF";
    std::uint32_t bits = 0;
    const char* end = text.data() + text.size();
    if (text.size() != kWithoutAlpha + 2 || text[0] != '#' || std::from_chars(&text[1], end, bits, 16).ptr != end) {
        throw std::runtime_error("'" + text + "' is not a colour");
    }
    return Color(bits >> 24, (bits >> 16) & 0xFF, (bits >> 8) & 0xFF, bits & 0xFF) / 255.0f;
}

}  // namespace

bool FieldValue::Has(const std::string& key) const {
    // Also false when the value is no object, so Optional then leaves its field alone.
    return json_->contains(key);
}

FieldValue FieldValue::At(const std::string& key) const {
    return {json_->at(key), *node_};
}

bool FieldValue::IsText() const {
    return json_->is_string();
}

std::vector<FieldValue> FieldValue::Items() const {
    if (!json_->is_array()) throw std::runtime_error("a list is expected");
    std::vector<FieldValue> items;
    for (const Json& item : *json_) items.emplace_back(item, *node_);
    return items;
}

Node& FieldValue::AsNode() const {
    const auto path = As<std::string>();
    if (path == ".") return *node_;
    // At each level Find is asked first and the level's own name compared second, so a nearer
    // match hides a farther one.
    for (Node* scope = node_; scope; scope = scope->Parent()) {
        if (Node* found = scope->Find(path)) return *found;
        if (scope->Name == path) return *scope;
    }
    throw std::runtime_error("no node is named '" + path + "'");
}

AssetPtr FieldValue::AsAsset() const {
    const auto path = As<std::string>();
    const auto& resolve = Engine::Current().ResolveAsset;
    // An unset resolver counts as a missing asset.
    AssetPtr asset = resolve ? resolve(path) : nullptr;
    if (!asset) throw std::runtime_error("the asset '" + path + "' is missing");
    return asset;
}

int FieldValue::AsChoice(const std::vector<std::string>& names) const {
    const auto choice = std::ranges::find(names, As<std::string>());
    if (choice == names.end()) throw std::runtime_error(json_->dump() + " is not one of " + Json(names).dump());
    return static_cast<int>(choice - names.begin());
}

void Read(const FieldValue& value, bool& into) {
    value.Raw().get_to(into);
}
void Read(const FieldValue& value, int& into) {
    value.Raw().get_to(into);
}
void Read(const FieldValue& value, float& into) {
    value.Raw().get_to(into);
}
void Read(const FieldValue& value, std::string& into) {
    value.Raw().get_to(into);
}

void Read(const FieldValue& value, Vec2& into) {
    const Json& json = value.Raw();
    // A plain 3 gives (3, 3). A list shorter than two throws; further entries are ignored.
    into = json.is_number() ? Vec2{json.get<float>()} : Vec2{json.at(0).get<float>(), json.at(1).get<float>()};
}

void Read(const FieldValue& value, Color& into) {
    if (value.IsText()) {
        into = ParseColor(value.As<std::string>());
        return;
    }
    // Numbers are taken as they stand, not divided by 255.
    for (int i = 0; i < Color::length(); ++i) value.Raw().at(i).get_to(into[i]);
}

HandlerBinding ReadHandlerBinding(const FieldValue& value) {
    if (value.IsText()) return {value.As<std::string>(), std::nullopt};
    HandlerBinding binding{value.At("handler").As<std::string>(), std::nullopt};
    // Presence decides, so an arg of 0 still replaces the signal's value.
    if (value.Has("arg")) binding.Arg = value.At("arg").As<int>();
    return binding;
}

std::function<void(float)> ResolveHandler(Node& from, const HandlerBinding& binding) {
    for (Node* node = &from; node; node = node->Parent()) {
        for (const auto& component : node->Components()) {
            const ComponentType* type = ComponentType::Of(*component);
            if (!type || !type->Members.Handlers.contains(binding.Name)) continue;
            // The call keeps the handler's address, which stays good because registry entries are
            // never removed and a std::map does not move them.
            return [receiver = Handle<Component>::Lasting(component.get()), arg = binding.Arg,
                    &call = type->Members.Handlers.at(binding.Name)](float value) {
                if (receiver) call(*receiver, arg ? static_cast<float>(*arg) : value);
            };
        }
    }
    throw std::runtime_error("no component has the handler '" + binding.Name + "'");
}

const ComponentType* ComponentType::Find(const std::string& name) {
    for (const auto& [id, type] : Types()) {
        if (type.Name == name) return &type;
    }
    return nullptr;
}

const ComponentType* ComponentType::Of(const Component& component) {
    // Looks up the exact dynamic type: a subclass without its own registration is not found as its
    // base.
    const auto entry = Types().find(typeid(component));
    return entry == Types().end() ? nullptr : &entry->second;
}

bool ComponentType::Register(std::type_index id, ComponentType type) {
    // A second registration of the same type is dropped and gives false.
    return Types().emplace(id, std::move(type)).second;
}

}  // namespace engine
