// The frame loop: hook order, routines, delayed calls by name and end-of-frame removal.
#include "platform/scene/scene.h"

#include <gtest/gtest.h>

#include "platform/services/log.h"
#include "support/test_behaviours.h"

namespace prank {
namespace {

using test::Probe;

// One frame at 60 per second. The delays in these tests are read as frame counts from it: 0.05 s
// is 3 frames, 0.1 s is 6, 0.2 s is 12 and 0.5 s is 30.
constexpr float kDt = 1.0f / 60.0f;

TEST(SceneLifecycle, AllCreationHooksRunBeforeAnyLevelStartAndUpdatesSkipInactive) {
  std::vector<std::string> journal;
  Scene scene("hooks");
  SceneObject& a = scene.CreateObject("a");
  SceneObject& b = scene.CreateObject("b");
  a.AddComponent<Probe>().journal = &journal;
  b.AddComponent<Probe>().journal = &journal;
  // Switched off before Start, yet b:create and b:start are expected below: of the hooks seen
  // here, being inactive holds back just the per-frame ones.
  b.SetActive(false);
  scene.Start();
  EXPECT_EQ(journal, (std::vector<std::string>{"a:create", "b:create", "a:start", "b:start"}))
      << "creation of every behaviour comes before any level start";
  journal.clear();
  scene.RunFrame(kDt);
  EXPECT_EQ(journal, (std::vector<std::string>{"a:update", "a:late"}))
      << "an inactive object gets no per-frame hooks";
}

TEST(SceneRoutines, FirstStepRunsInsideStartAndLaterStepsOncePerFrame) {
  Scene scene("routines");
  Probe& p = scene.CreateObject("p").AddComponent<Probe>();
  scene.Start();
  // With a wait of 0 the routine steps in every frame: one step inside StartRoutine plus two
  // frames makes 3.
  const RoutineHandle h = p.StartRoutine(p.Counter(0.0f));
  EXPECT_EQ(p.counterSteps, 1) << "the first step runs inside StartRoutine";
  scene.RunFrame(kDt);
  scene.RunFrame(kDt);
  EXPECT_EQ(p.counterSteps, 3) << "then one step per frame";
  p.StopRoutine(h);
  scene.RunFrame(kDt);
  EXPECT_EQ(p.counterSteps, 3) << "a stopped routine is never stepped again";
  p.StopRoutine(h);  // stopping twice does nothing
  EXPECT_FALSE(p.IsRunning(h)) << "the handle names no running routine";
}

TEST(SceneRoutines, WaitForSecondsResumesInTheFirstFrameAtOrAfterTheTime) {
  Scene scene("wait");
  Probe& p = scene.CreateObject("p").AddComponent<Probe>();
  scene.Start();
  p.StartRoutineByName("Counter", 0.2f);
  EXPECT_EQ(p.counterSteps, 1) << "started by name, first step at once";
  // Eleven frames reach 11/60, about 0.183 s, so the wait of 0.2 s is still open and the count
  // stays at 1.
  for (int i = 0; i < 11; ++i) scene.RunFrame(kDt);
  EXPECT_EQ(p.counterSteps, 1) << "no step before 0.2 s have passed";
  scene.RunFrame(kDt);  // frame 12: t = 0.2
  EXPECT_EQ(p.counterSteps, 2) << "the step comes in the frame that reaches 0.2 s";
}

TEST(SceneDelayedCalls, ANameScheduledTwiceRunsTwiceAndUnknownNamesAreLogged) {
  LogCapture log;
  std::vector<std::string> journal;
  Scene scene("calls");
  Probe& p = scene.CreateObject("p").AddComponent<Probe>();
  p.journal = &journal;
  scene.Start();
  p.CallLater("Ping", 0.5f);
  p.CallLater("Ping", 0.5f);
  // The name is looked up when the call is scheduled, not when it falls due: the log line is
  // expected before a single frame has run.
  p.CallLater("NoSuchMethod", 0.1f);
  EXPECT_TRUE(log.Contains("SCENE: p (Probe) has no method named \"NoSuchMethod\"; call dropped"))
      << "an unknown name gives a clear log line";
  // After 29 frames the clock is at about 0.483 s; the 30th reaches 0.5 s, and both calls come in
  // that same frame.
  for (int i = 0; i < 29; ++i) scene.RunFrame(kDt);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "p:Ping"), 0) << "not due before 0.5 s";
  scene.RunFrame(kDt);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "p:Ping"), 2)
      << "each scheduling stands alone";
  p.StartRoutineByName("Nope", 1.0f);
  EXPECT_TRUE(log.Contains("SCENE: p (Probe) has no routine named \"Nope\"; nothing started"))
      << "unknown routine name";
}

TEST(SceneEndOfFrame, DestroyDuringACallFinishesTheCallThenStopsRoutinesAndDropsCalls) {
  std::vector<std::string> journal;
  Scene scene("destroy");
  SceneObject& victim = scene.CreateObject("victim");
  SceneObject& child = scene.CreateObject("child", &victim);
  Probe& v = victim.AddComponent<Probe>();
  Probe& c = child.AddComponent<Probe>();
  // The child's probe gets no journal, so the empty journal at the end speaks for the victim
  // alone.
  v.journal = &journal;
  scene.Start();
  // Refs turn false once their target is gone, so they can still be asked after the frame; the
  // plain references v, c, victim and child must not be used by then.
  const Ref<SceneObject> victimRef(victim);
  const Ref<Probe> childProbe(c);
  v.StartRoutine(v.Counter(0.0f));
  c.StartRoutine(c.Counter(0.0f));
  // Due in frame 30. The frame that destroys the victim and the 40 after it pass that time, so a
  // call that was still pending would show in the journal.
  v.CallLater("Pong", 0.5f);
  bool ranToEnd = false;
  v.onUpdate = [&](Probe& self) {
    self.GetScene().Destroy(self.Object());
    EXPECT_TRUE(victimRef) << "the object still exists during the call that destroys it";
    self.Note("after-destroy");
    ranToEnd = true;
    self.onUpdate = nullptr;
  };
  scene.RunFrame(kDt);
  EXPECT_TRUE(ranToEnd) << "the call in progress runs to its end";
  EXPECT_FALSE(victimRef) << "the object is gone after the frame";
  EXPECT_FALSE(childProbe) << "children go with their parent";
  EXPECT_EQ(scene.Routines().LiveCount(), 0u) << "routines of destroyed behaviours end";
  journal.clear();
  for (int i = 0; i < 40; ++i) scene.RunFrame(kDt);
  EXPECT_TRUE(journal.empty()) << "the pending delayed call of a destroyed behaviour is dropped";
}

TEST(SceneEndOfFrame, RemovedBehaviourLosesRoutinesAndCallsButTheObjectStays) {
  std::vector<std::string> journal;
  Scene scene("remove");
  SceneObject& o = scene.CreateObject("o");
  Probe& keep = o.AddComponent<Probe>();
  Probe& gone = o.AddComponent<Probe>();
  gone.journal = &journal;
  scene.Start();
  gone.StartRoutine(gone.Counter(0.0f));
  // Due after 6 frames; the removal frame and ten more go past it.
  gone.CallLater("Pong", 0.1f);
  const Ref<Probe> goneRef(gone);
  scene.RemoveBehaviour(gone);
  EXPECT_TRUE(goneRef) << "removal waits for the end of the frame";
  scene.RunFrame(kDt);
  EXPECT_FALSE(goneRef) << "removed at the end of the frame";
  EXPECT_EQ(o.GetComponent<Probe>(), &keep) << "the other behaviour stays";
  // Drops what was written before the removal took effect, such as the start entry, so that
  // anything found later came after it.
  journal.clear();
  for (int i = 0; i < 10; ++i) scene.RunFrame(kDt);
  EXPECT_TRUE(journal.empty()) << "no hook or delayed call reaches a removed behaviour";
}

TEST(SceneActivation, DeactivationStopsRoutinesButNotDelayedCalls) {
  std::vector<std::string> journal;
  Scene scene("deactivate");
  SceneObject& parent = scene.CreateObject("parent");
  Probe& p = scene.CreateObject("child", &parent).AddComponent<Probe>();
  p.journal = &journal;
  scene.Start();
  p.StartRoutine(p.Counter(0.0f));
  p.CallLater("Pong", 0.05f);
  // The parent is switched off while the probe sits on the child: activity is taken from the
  // ancestors as well.
  parent.SetActive(false);
  // Checked before any frame runs, so the routine must end inside SetActive.
  EXPECT_EQ(scene.Routines().LiveCount(), 0u) << "deactivating a parent stops the child's routines";
  // Five frames pass 0.05 s, which is due in the third.
  for (int i = 0; i < 5; ++i) scene.RunFrame(kDt);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "child:Pong"), 1)
      << "delayed calls still run while inactive";
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "child:update"), 0)
      << "no updates while inactive";
}

}  // namespace
}  // namespace prank
