#pragma once
#include <functional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/base/Math.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace sa {

/// The kinds of designer field the content loader, the copier and the validator understand.
enum class FieldKind {
  Bool,
  Int,
  Float,
  String,
  Vec2,
  Vec3,
  Color,
  ObjectRef,     ///< Ref<GameObject>, written as a template path ("/Stage/Group1/Target2")
  ComponentRef,  ///< Ref<T> of a component type, written as the path of the object that has it
  IntList,
  FloatList,
  StringList,
  Vec3List,
  ObjectRefList,
  ComponentRefList,
};

/// One designer field of a component type: its name, its kind and how to reach it.
struct FieldInfo {
  std::string name;
  FieldKind kind;
  /// Address of the field inside a component of the owning type.
  std::function<void*(Component&)> address;
  /// For component references: finds the referenced component on an object (nullptr: absent).
  std::function<Object*(GameObject&)> resolve;
  /// For enumerations stored as integers: the accepted range [0, enumCount); 0 = any integer.
  int enumCount = 0;
  /// For reference kinds: the targets held (nullptr for a dead or empty reference).
  std::function<std::vector<Object*>(Component&)> getRefs;
  /// For reference kinds: replaces the targets (a single reference takes the first or null).
  std::function<void(Component&, const std::vector<Object*>&)> setRefs;
  /// For component references: the referenced type (a base of what may be named, or the type).
  const std::type_info* target = nullptr;
};

/// True for the kinds whose values are references resolved after a tree is built.
inline bool IsReferenceKind(FieldKind kind) {
  return kind == FieldKind::ObjectRef || kind == FieldKind::ComponentRef ||
         kind == FieldKind::ObjectRefList || kind == FieldKind::ComponentRefList;
}

namespace detail {
template <typename T>
struct IsRef : std::false_type {};
template <typename T>
struct IsRef<Ref<T>> : std::true_type {
  using Target = T;
};
template <typename T>
struct IsVector : std::false_type {};
template <typename T>
struct IsVector<std::vector<T>> : std::true_type {
  using Element = T;
};

/// The element type of a list field, or the field's own type.
template <typename V>
struct ElementOf {
  using Type = V;
};
template <typename T>
struct ElementOf<std::vector<T>> {
  using Type = T;
};

template <typename V>
constexpr FieldKind ScalarKind() {
  if constexpr (std::is_same_v<V, bool>)
    return FieldKind::Bool;
  else if constexpr (std::is_same_v<V, int> || std::is_enum_v<V>)
    return FieldKind::Int;
  else if constexpr (std::is_same_v<V, float>)
    return FieldKind::Float;
  else if constexpr (std::is_same_v<V, std::string>)
    return FieldKind::String;
  else if constexpr (std::is_same_v<V, Vec2>)
    return FieldKind::Vec2;
  else if constexpr (std::is_same_v<V, Vec3>)
    return FieldKind::Vec3;
  else if constexpr (std::is_same_v<V, Color>)
    return FieldKind::Color;
  else if constexpr (std::is_same_v<V, Ref<GameObject>>)
    return FieldKind::ObjectRef;
  else if constexpr (IsRef<V>::value)
    return FieldKind::ComponentRef;
  else
    static_assert(sizeof(V) == 0, "unsupported designer field type");
}

template <typename V>
constexpr FieldKind KindOf() {
  if constexpr (IsVector<V>::value) {
    using E = typename IsVector<V>::Element;
    constexpr FieldKind element = ScalarKind<E>();
    if constexpr (element == FieldKind::Int)
      return FieldKind::IntList;
    else if constexpr (element == FieldKind::Float)
      return FieldKind::FloatList;
    else if constexpr (element == FieldKind::String)
      return FieldKind::StringList;
    else if constexpr (element == FieldKind::Vec3)
      return FieldKind::Vec3List;
    else if constexpr (element == FieldKind::ObjectRef)
      return FieldKind::ObjectRefList;
    else if constexpr (element == FieldKind::ComponentRef)
      return FieldKind::ComponentRefList;
    else
      static_assert(sizeof(V) == 0, "unsupported designer list type");
  } else {
    return ScalarKind<V>();
  }
}
}  // namespace detail

/// Collects the designer fields of component type `T`, declared once in `T::DescribeFields`:
///
///   static void DescribeFields(FieldList<RunTargetController>& fields) {
///     fields.Add("speed", &RunTargetController::speed);
///     fields.Add("target", &RunTargetController::target);
///   }
template <typename T>
class FieldList {
 public:
  /// Declares field `name` stored in `member`; its kind follows from the member's type.
  template <typename V, typename Owner>
  FieldList& Add(std::string name, V Owner::*member, int enumCount = 0) {
    static_assert(std::is_base_of_v<Owner, T>, "the field must belong to the component type or a base");
    FieldInfo info{std::move(name), detail::KindOf<V>(), nullptr, nullptr, enumCount};
    info.address = [member](Component& component) -> void* { return &(static_cast<T&>(component).*member); };
    using Target = typename detail::ElementOf<V>::Type;
    if constexpr (detail::IsRef<Target>::value) {
      using C = typename detail::IsRef<Target>::Target;
      if constexpr (!std::is_same_v<C, GameObject>) {
        info.resolve = [](GameObject& object) -> Object* { return object.GetComponent<C>(); };
        info.target = &typeid(C);
      }
      info.getRefs = [member](Component& component) {
        std::vector<Object*> out;
        auto& value = static_cast<T&>(component).*member;
        if constexpr (detail::IsVector<V>::value) {
          for (const auto& ref : value) out.push_back(ref.Get());
        } else {
          out.push_back(value.Get());
        }
        return out;
      };
      info.setRefs = [member](Component& component, const std::vector<Object*>& targets) {
        auto& value = static_cast<T&>(component).*member;
        if constexpr (detail::IsVector<V>::value) {
          value.clear();
          for (Object* target : targets) value.push_back(Ref<C>(static_cast<C*>(target)));
        } else {
          value = targets.empty() ? Ref<C>() : Ref<C>(static_cast<C*>(targets.front()));
        }
      };
    }
    fields.push_back(std::move(info));
    return *this;
  }
  /// Declares field `name` reached through `access` (a callable `V&(T&)`), for values kept in a
  /// nested struct or behind an accessor.
  template <typename V, typename Access>
  FieldList& AddAt(std::string name, Access access, int enumCount = 0) {
    static_assert(!detail::IsRef<typename detail::ElementOf<V>::Type>::value,
                  "references need a member field");
    FieldInfo info{std::move(name), detail::KindOf<V>(), nullptr, nullptr, enumCount};
    info.address = [access](Component& component) -> void* { return &access(static_cast<T&>(component)); };
    fields.push_back(std::move(info));
    return *this;
  }
  std::vector<FieldInfo>& Fields() { return fields; }

 private:
  std::vector<FieldInfo> fields;
};

}  // namespace sa
