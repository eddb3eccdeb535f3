#include "tasks/modTasks.h"

#include "shell/frmMain.h"

modTasks::modTasks(platform::SystemServices& services, frmMain& form)
    : m_services(services)
    , m_form(form)
{
}

void modTasks::ListTasks() {}
void modTasks::EndTask(std::int32_t) {}
void modTasks::SetTaskPriority(std::int32_t, const QString&) {}
void modTasks::lstTasks_MouseDown(Qt::MouseButton, Qt::KeyboardModifiers, int, int) {}
void modTasks::mnuEndProcess_Click() {}
void modTasks::mnuPriority_Click(int) {}
