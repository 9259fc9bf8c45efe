// The shipped scene and object scripts of the built game folder, each line
// parsed by the game's own parser, for tests that read what a mission does.
#pragma once

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Control/cub_scenario_command.h"
#include "Control/cub_senario_executant.h"
#include "Control/cub_type_table.h"
#include "tests/harness/harness.h"

namespace script_lines {

// One parsed command line, kept by value.
struct Line {
  std::int32_t target, code;
  std::uint32_t frame;
  std::int32_t p[9];
  std::string text;  // the string parameter, code page 932; empty for none
};

// A script that is not there reads as no lines: the callers probe entry
// numbers that have none.
inline std::vector<Line> Script(const char* folder, const char* pattern, int number) {
  char name[64];
  std::snprintf(name, sizeof name, pattern, number);
  std::ifstream in(harness::GameFolder() + "/" + folder + "/" + name);
  CubSenarioExecutant_CL parser;
  std::vector<Line> out;
  for (std::string text; std::getline(in, text);) {
    CubScenarioCommand* c = parser.ParseLine(text.c_str());
    if (!c) continue;
    Line l{c->target, c->code, c->startFrame, {}, c->string ? c->string : ""};
    for (int i = 0; i < 9; ++i) l.p[i] = c->params[i];
    out.push_back(l);
    CubSenarioExecutant_CL::FreeCommandList(c);
  }
  return out;
}

inline std::vector<Line> Scene(int n) { return Script("senario", "Senario%05d.sen", n); }
inline std::vector<Line> ObjectScript(int n) { return Script("obj_senario", "ObjSenario%05d.sen", n); }

// Whether the game's type table builds a projectile (a round, a blast, a
// smoke screen) for the type id.
inline bool IsProjectileType(std::int32_t type) {
  const CubTypeEntry* entry = CubTypeTable::Find(type);
  if (!entry || entry->assemble || !entry->make.construct) return false;
  CubCreation c;
  c.entry = entry;
  c.typeId = type;
  c.reports = entry->reports.value_or(type);
  const std::unique_ptr<CubObjBase_CL> made(entry->make.construct(c));
  return made->GetCollisionClass() == kCollisionProjectile;
}

// The lines that make a projectile.
inline std::vector<Line> Rounds(const std::vector<Line>& lines) {
  std::vector<Line> out;
  for (const Line& l : lines)
    if (l.target == CubScenarioTarget::Obj && l.code == CubScenarioCode::Crea && IsProjectileType(l.p[0]))
      out.push_back(l);
  return out;
}

}  // namespace script_lines
