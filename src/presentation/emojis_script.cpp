/*
 * Shows a named picture on the object's sprite, turns on the matching mood in the face's driver,
 * turns the bubble to the main camera and schedules a hide. Pictures, names and moods are parallel
 * lists joined by index. Each successful show adds one to a count of hides due and each hide takes
 * one off, so overlapping shows share one final hide. The mood outlasts the hide and changes only
 * when another picture is shown.
 */
#include "presentation/emojis_script.h"

#include <algorithm>

#include "platform/scene/scene.h"
#include "platform/services/log.h"

namespace prank {

namespace {
constexpr float kShowTime = 2.0f;
}

void EmojisScript::Describe(TypeBuilder<EmojisScript>& t) {
  using E = EmojisScript;
  t.Field("emojis", &E::emojis, "the pictures the bubble can show")
      .Field("emojisName", &E::emojisName, "the name of each picture, at the same position")
      .Field("me", &E::me, "the sprite on the bubble's own object, taken before the first frame")
      .Field("startPos", &E::startPos, "the bubble's local position before the first frame")
      .Field("face", &E::face,
             "the character's animation driver whose face wears each picture's mood (bool "
             "\"mood-NAME\" while picture NAME was the latest shown)")
      .Method("DisableEmoji", &E::DisableEmoji)
      .Validate([](const E& e, std::vector<FieldProblem>& out) {
        if (e.emojis.size() != e.emojisName.size()) {
          out.push_back({"emojisName", "has " + std::to_string(e.emojisName.size()) +
                                           " names for " + std::to_string(e.emojis.size()) +
                                           " pictures in emojis"});
        }
      });
}

void EmojisScript::OnLevelStart() {
  me = Ref<SceneSprite>(Object().GetComponent<SceneSprite>());
  startPos = Object().LocalPosition();
  PrepareFace();
}

void EmojisScript::PrepareFace() {
  AnimDriver* driver = face.Get();
  // Equal sizes mean the moods are already declared, so a repeat call does not switch off the one
  // being worn.
  if (!driver || moods_.size() == emojisName.size()) return;
  moods_.clear();
  for (const std::string& name : emojisName) {
    moods_.push_back(MoodParameter(name));
    driver->SetBool(moods_.back(), false);
  }
}

void EmojisScript::SetSpriteByName(const std::string& n) {
  // A director may ask before this bubble's own level start has run.
  if (!me) me = Ref<SceneSprite>(Object().GetComponent<SceneSprite>());
  const auto found = std::find(emojisName.begin(), emojisName.end(), n);
  const auto i = static_cast<std::size_t>(found - emojisName.begin());
  SceneSprite* sprite = me.Get();
  // A name can be found and still have no picture when the name list is the longer one. Returning
  // here leaves picture, mood and pending hides as they were.
  if (found == emojisName.end() || i >= emojis.size() || emojis[i].Empty() || !sprite) {
    Log::Write("EMOJI: " + TextForm() + ": no emoji \"" + n + "\" to show" +
               (sprite ? "" : " (the bubble has no SceneSprite)"));
    return;
  }
  sprite->picture = emojis[i];
  PrepareFace();
  if (AnimDriver* driver = face.Get(); driver && i < moods_.size()) {
    // The old mood goes off before the new one goes on, so showing the same picture twice still
    // ends with its mood on.
    if (mood_ >= 0) driver->SetBool(moods_[static_cast<std::size_t>(mood_)], false);
    driver->SetBool(moods_[i], true);
    mood_ = static_cast<int>(i);
  }
  if (SceneObject* camera = GetScene().MainCamera()) {
    Object().LookAt(camera->Position(), {0.0f, 1.0f, 0.0f});
  }
  CallLater("DisableEmoji", kShowTime);
  ++hidesDue_;
}

// Pictures shown at 0 s and 1 s bring the count to 2: the hide at 2 s lowers it to 1 and returns,
// the one at 3 s lowers it to 0 and clears the sprite.
void EmojisScript::DisableEmoji() {
  // The hides run in the order they were scheduled; only the latest picture's hide takes it down.
  if (hidesDue_ > 0 && --hidesDue_ > 0) return;
  if (SceneSprite* sprite = me.Get()) sprite->picture = {};
  Object().SetLocalPosition(startPos);
}

}  // namespace prank
