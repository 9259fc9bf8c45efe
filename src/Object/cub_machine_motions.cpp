/*
 * Tells which motions each machine number uses and what role each motion plays. The lists pair a
 * motion constant with a role, and kMachines ties numbers to lists, several numbers often sharing
 * one. All hands out the whole table as a read-only view. Nothing here plays or loads a motion: it
 * is constant data, so a machine that gains, loses or renames a motion needs its list changed to
 * match.
 */
#include "Object/cub_machine_motions.h"

#include "Object/Concreate/ch47j/cub_ch47j_body.h"
#include "Object/Concreate/player/cub_jagd_panther_dummy.h"
#include "Object/Concreate/player/cub_v19e1_dummy.h"
#include "Object/Concreate/player/kerv_zuzi12/cub_kerv_zuzi12.h"
#include "Object/Concreate/walkers/autruche/cub_kerv_autruche.h"
#include "Object/Concreate/walkers/bmx/cub_kerv_bmx.h"
#include "Object/Concreate/walkers/elephant/cub_kerv_elephant_body.h"
#include "Object/Concreate/walkers/tiger/cub_kerv_tiger_body.h"
#include "Object/Concreate/walkers/type13/cub_kerv_type13.h"
#include "Object/Concreate/walkers/valiant/cub_valiant.h"
#include "Object/cub_walker.h"

namespace {

using Role = CubMotionRole;
namespace Humanoid = CubHumanoidMotion;
namespace Walker = CubWalkerMotion;
namespace Body = CubPlayerBodyMotion;
namespace V19e1 = CubV19e1Motion;

// Take-off and landing share the one role Flight, and there is no Stand or Dying entry, so code
// that looks for a role must cope with finding none.
constexpr CubMotionUse kCh47j[] = {{CubCh47jBody_CL::kTakeOffMotion, Role::Flight},
                                   {CubCh47jBody_CL::kLandingMotion, Role::Flight}};
// Its single living motion stands in for every state before death, so it is listed as Stand and
// there is no Walk.
constexpr CubMotionUse kSpiderCrub[] = {{CubSpiderCrubMotion::kLife, Role::Stand},
                                        {CubSpiderCrubMotion::kDying, Role::Dying}};
// Right and left turns both carry the role Turn. A role is therefore not a unique key: a search
// that stops at the first match finds only the right turn.
constexpr CubMotionUse kTiger[] = {{CubKervTigerBody_CL::kMotionStand, Role::Stand},
                                   {CubKervTigerBody_CL::kMotionWalk, Role::Walk},
                                   {CubKervTigerBody_CL::kMotionTurnRight, Role::Turn},
                                   {CubKervTigerBody_CL::kMotionTurnLeft, Role::Turn},
                                   {CubKervTigerBody_CL::kMotionDying, Role::Dying}};
// The same body class as above with a different choice of motions: Dash takes the place of Walk,
// and the two turns are left out.
constexpr CubMotionUse kTigerOnRollers[] = {{CubKervTigerBody_CL::kMotionStand, Role::Stand},
                                            {CubKervTigerBody_CL::kMotionDash, Role::Dash},
                                            {CubKervTigerBody_CL::kMotionDying, Role::Dying}};
// M16, Type-9, Panther.
constexpr CubMotionUse kHumanoid[] = {{Humanoid::kStand, Role::Stand},
                                      {Humanoid::kWalk, Role::Walk},
                                      {Humanoid::kDash, Role::Dash},
                                      {Humanoid::kCollapse, Role::Dying}};
// The humanoid list without its dash; the other three motions are the shared ones, so a change to
// those constants reaches this machine too.
constexpr CubMotionUse kKorat[] = {{Humanoid::kStand, Role::Stand},
                                   {Humanoid::kWalk, Role::Walk},
                                   {Humanoid::kCollapse, Role::Dying}};
// Mixes two sources: stand and collapse are the shared humanoid motions, while walk and dash are
// the machine's own.
constexpr CubMotionUse kValiant[] = {{Humanoid::kStand, Role::Stand},
                                     {CubValiant_CL::kWalkMotion, Role::Walk},
                                     {CubValiant_CL::kDashMotion, Role::Dash},
                                     {Humanoid::kCollapse, Role::Dying}};
// No Dying entry, so a search for a death motion finds nothing for this machine.
constexpr CubMotionUse kAutruche[] = {{CubKervAutruche_CL::kStandMotion, Role::Stand},
                                      {CubKervAutruche_CL::kWalkMotion, Role::Walk}};
// Stand and walk are its own, but it dies with the shared humanoid collapse.
constexpr CubMotionUse kBmx[] = {{CubKervBmx_CL::kStandMotion, Role::Stand},
                                 {CubKervBmx_CL::kWalkMotion, Role::Walk},
                                 {Humanoid::kCollapse, Role::Dying}};
// Repeats the list above and adds the dash. The two are separate arrays, so a change to the common
// motions has to be made in both.
constexpr CubMotionUse kBmxDashing[] = {{CubKervBmx_CL::kStandMotion, Role::Stand},
                                        {CubKervBmx_CL::kWalkMotion, Role::Walk},
                                        {CubKervBmx_CL::kDashMotion, Role::Dash},
                                        {Humanoid::kCollapse, Role::Dying}};
// On feet or on rollers: a roller walks too while it may not dash.
constexpr CubMotionUse kV19e1[] = {{V19e1::kStand, Role::Stand},
                                   {V19e1::kWalk, Role::Walk},
                                   {V19e1::kDash, Role::Dash},
                                   {V19e1::kDying, Role::Dying}};
// Stand and Walk only, with neither Dash nor Dying.
constexpr CubMotionUse kType13[] = {{CubKervType13_CL::kStandMotion, Role::Stand},
                                    {CubKervType13_CL::kWalkMotion, Role::Walk}};
// Also just Stand and Walk, taken from the body class.
constexpr CubMotionUse kElephant[] = {{CubKervElephantBody_CL::kMotionStand, Role::Stand},
                                      {CubKervElephantBody_CL::kMotionWalk, Role::Walk}};
// Its one Dying motion is the death in a jump; unlike the wingmen below, it has no collapse entry.
constexpr CubMotionUse kJagdPanther[] = {{Walker::kStand, Role::Stand},
                                         {Walker::kDash, Role::Dash},
                                         {Walker::kWalk, Role::Walk},
                                         {Walker::kJump, Role::Jump},
                                         {Walker::kDieInJump, Role::Dying}};
// The Type-12 wingmen and the enemy ZO-1.
constexpr CubMotionUse kWingman[] = {{Walker::kStand, Role::Stand},
                                     {Walker::kDash, Role::Dash},
                                     {Walker::kWalk, Role::Walk},
                                     {Walker::kJump, Role::Jump},
                                     {Walker::kCollapse, Role::Dying},
                                     {Walker::kDieInJump, Role::Dying}};
// The cleared motion counts as a second Stand, so both entries must be looked at to tell the two
// poses apart.
constexpr CubMotionUse kType12Display[] = {{CubKervZuzi12_CL::kStandMotion, Role::Stand},
                                           {CubKervZuzi12_CL::kClearedMotion, Role::Stand},
                                           {CubKervZuzi12_CL::kWreckMotion, Role::Dying}};
// The player's Type-12 seen from outside: it idles, and shows the display
// model's stand before the player's first state starts.
constexpr CubMotionUse kType12Companion[] = {{Body::kIdle, Role::Stand},
                                             {CubKervZuzi12_CL::kStandMotion, Role::Stand},
                                             {Body::kDash, Role::Dash},
                                             {Body::kWalk, Role::Walk},
                                             {Body::kJump, Role::Jump},
                                             {Body::kDashBack, Role::Dash},
                                             {Body::kSideStepRight, Role::SideStep},
                                             {Body::kSideStepLeft, Role::SideStep},
                                             {Body::kTurnRight, Role::Turn},
                                             {Body::kTurnLeft, Role::Turn}};
// The ZO-1's body: the start-up model's shape, posed as the player's Type-12.
constexpr CubMotionUse kZo1Body[] = {{CubKervZuzi12_CL::kStandMotion, Role::Stand},
                                     {CubKervZuzi12_CL::kClearedMotion, Role::Stand},
                                     {CubKervZuzi12_CL::kWreckMotion, Role::Dying},
                                     {Body::kIdle, Role::Stand},
                                     {Body::kDash, Role::Dash},
                                     {Body::kWalk, Role::Walk},
                                     {Body::kJump, Role::Jump},
                                     {Body::kDashBack, Role::Dash},
                                     {Body::kSideStepRight, Role::SideStep},
                                     {Body::kSideStepLeft, Role::SideStep},
                                     {Body::kTurnRight, Role::Turn},
                                     {Body::kTurnLeft, Role::Turn}};
// The player's JagdPanther: it always dashes forward.
constexpr CubMotionUse kJagdPantherBody[] = {{Body::kIdle, Role::Stand},
                                             {CubJagdPantherDummy_CL::kStandMotion, Role::Stand},
                                             {CubJagdPantherDummy_CL::kWreckMotion, Role::Dying},
                                             {Body::kDash, Role::Dash},
                                             {Body::kWalk, Role::Walk},
                                             {Body::kJump, Role::Jump},
                                             {Body::kSideStepRight, Role::SideStep},
                                             {Body::kSideStepLeft, Role::SideStep},
                                             {Body::kTurnRight, Role::Turn},
                                             {Body::kTurnLeft, Role::Turn}};
// The player's V19E1 body idles and dashes only.
constexpr CubMotionUse kV19e1Body[] = {{CubV19e1Dummy_CL::kStandMotion, Role::Stand},
                                       {CubV19e1Dummy_CL::kWreckMotion, Role::Dying},
                                       {Body::kIdle, Role::Stand},
                                       {Body::kDash, Role::Dash}};

// One row per machine number, in rising order, and no number occurs twice. Editing a shared list
// changes every machine that names it: kHumanoid serves 12, 16, 18, 19 and 25, and kWingman serves
// 27 and 9996 to 9999. To change just one of them, give it a list of its own, as 29 and 31 have.
// Numbers between the rows, such as 14, have no entry, so a lookup must allow for a miss.
constexpr CubMachineMotions kMachines[] = {
    {4, kCh47j},
    {5, kSpiderCrub},
    {11, kTiger},
    {12, kHumanoid},
    {13, kAutruche},
    {15, kBmx},
    {16, kHumanoid},
    {18, kHumanoid},
    {19, kHumanoid},
    {23, kV19e1},
    {24, kV19e1},
    {25, kHumanoid},
    {27, kWingman},
    {28, kType13},
    {29, kKorat},
    {30, kElephant},
    {31, kBmxDashing},
    {35, kJagdPanther},
    {39, kTigerOnRollers},
    {40, kValiant},
    {41, kValiant},
    {44, kJagdPanther},
    {46, kV19e1},  // the V19E1 size classes
    {47, kV19e1},
    {48, kV19e1},
    {49, kV19e1},
    {50, kV19e1},
    {51, kV19e1},
    {8998, kZo1Body},
    {9995, kType12Companion},
    {9996, kWingman},
    {9997, kWingman},
    {9998, kWingman},
    {9999, kWingman},
    {35000, kType12Display},
    {50329, kJagdPantherBody},
    {50418, kV19e1Body},
};

}  // namespace

namespace CubMachineMotionTable {

// The view refers to constant data that lives as long as the program, so callers may keep it
// without copying the rows.
std::span<const CubMachineMotions> All() { return kMachines; }

}  // namespace CubMachineMotionTable
