#pragma once
#include <string>

#include "platform/content/FieldList.h"
#include "platform/scene/Component.h"
#include "platform/ui/Image.h"

/// The fill of one round marker (child 0 of the marker): its face on ordinary and boss stages.
class RoundClear : public sa::Component {
 public:
  static constexpr const char* TypeName = "RoundClear";

  sa::Ref<sa::Image> my;                 ///< the fill's image (its own when unset)
  std::string defualtRound = "Circle";   ///< face on ordinary stages (sprite text)
  std::string bossRound = "Icon:skull";  ///< face on boss stages (sprite text)

  /// Designer fields: "my", "defualtRound" and "bossRound".
  static void DescribeFields(sa::FieldList<RoundClear>& fields) {
    fields.Add("my", &RoundClear::my)
        .Add("defualtRound", &RoundClear::defualtRound)
        .Add("bossRound", &RoundClear::bossRound);
  }

  /// On a boss stage the boss face at scale 1; otherwise the ordinary face.
  void Round(bool isBoss);
};
