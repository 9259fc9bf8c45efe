/*
 * Walks the list once, saving next before deleting each node.
 */
#include "Control/cub_scenario_command.h"

void CubFreeCommandList(CubScenarioCommand* list) {
  while (list) {
    CubScenarioCommand* next = list->next;
    delete[] list->string;
    delete list;
    list = next;
  }
}
