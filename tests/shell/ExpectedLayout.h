// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every control of the main window in its place: its container, its
// geometry in twips and its text.
//
// The table is a golden copy of shell/frmMain_Layout.cpp on purpose:
// written out by hand rather than derived from the layout code, it catches a
// control moved, resized or renamed by mistake. A deliberate change of the
// layout changes both.

namespace layout {

struct Placed {
    const char* name;
    const char* container;
    int left, top, width, height; // twips
    const char* text;             // nullptr: not a text control; %v: the version
};

// The layout, in twips. Containers: the window, the three tab pages, frames and panels.
inline const Placed ExpectedLayout[] = {
    {"SSTab1", "frmMain", 0, 0, 7395, 5355, nullptr},
    {"Label19", "frmMain", 0, 5340, 7395, 300, "Informações sobre o sistema — versão %v"},
    // Tab 0: side panel.
    {"Frame9", "tab0", 120, 360, 1815, 4635, nullptr},
    {"Image1", "Frame9", 0, 105, 3000, 4500, nullptr},
    {"Label24", "Frame9", 0, 1200, 1815, 255, "Monitor do"},
    {"Label25", "Frame9", 0, 1680, 1815, 255, "versão %v "},
    {"Label26", "Frame9", 0, 2040, 1815, 735, "Memória, processos e dados do computador"},
    {"Label23", "Frame9", 120, 3360, 1695, 255, "Menu"},
    {"cmd_sobre", "Frame9", 360, 3720, 1095, 315, "Sobre"},
    {"Command1", "Frame9", 360, 4200, 1095, 315, "Sair"},
    // Tab 0: information panels.
    {"Frame8", "tab0", 2040, 360, 5175, 4635, nullptr},
    {"Picture9", "Frame8", 120, 240, 4935, 795, nullptr},
    {"Picture8", "Frame8", 120, 1080, 4935, 1155, nullptr},
    {"Picture7", "Frame8", 120, 2280, 4935, 1095, nullptr},
    {"Picture6", "Frame8", 120, 3420, 4935, 1095, nullptr},
    {"Label18", "Picture9", 60, 120, 1575, 195, "Nome do computador:"},
    {"lblComputerName", "Picture9", 1680, 120, 3135, 195, nullptr},
    {"Label17", "Picture9", 310, 420, 1335, 195, "Nome do usuário:"},
    {"lblUserName", "Picture9", 1680, 420, 3135, 195, nullptr},
    {"Label16", "Picture8", 60, 180, 1395, 195, "Plataforma:"},
    {"lblOSPlatform", "Picture8", 1680, 180, 3135, 195, nullptr},
    {"Label15", "Picture8", 360, 480, 1095, 195, " Versão:"},
    {"lblOSVersion", "Picture8", 1680, 480, 3135, 195, nullptr},
    {"Label21", "Picture8", 300, 780, 1155, 195, "Atualização:"},
    {"lblOSUpdate", "Picture8", 1680, 780, 3135, 195, nullptr},
    {"Label14", "Picture7", 60, 120, 1395, 195, "CPU:"},
    {"lblProcessorMake", "Picture7", 1620, 120, 3135, 195, nullptr},
    {"Label13", "Picture7", 420, 420, 1035, 195, "Modelo:"},
    {"lblProcessorModel", "Picture7", 1620, 420, 3135, 195, nullptr},
    {"Label12", "Picture7", 600, 720, 855, 195, "Velocidade:"},
    {"lblProcessorSpeed", "Picture7", 1620, 720, 3135, 195, nullptr},
    {"Label11", "Picture6", 180, 120, 1275, 195, "Registrado para:"},
    {"lblRegisteredUser", "Picture6", 1620, 120, 3135, 195, nullptr},
    {"Label10", "Picture6", 180, 420, 1275, 195, "Organização:"},
    {"lblRegisteredOrganization", "Picture6", 1620, 420, 3135, 195, nullptr},
    {"Label9", "Picture6", 360, 720, 1095, 195, "ID do produto:"},
    {"lblProductID", "Picture6", 1620, 720, 3135, 195, nullptr},
    // Tab 1.
    {"Frame2", "tab1", 240, 360, 6915, 3855, nullptr},
    {"lstTasks", "Frame2", 120, 240, 6675, 3495, nullptr},
    {"Frame3", "tab1", 240, 4080, 2415, 915, nullptr},
    {"Picture4", "Frame3", 120, 240, 2055, 555, nullptr},
    {"Label7", "Picture4", 180, 180, 915, 195, "Ativos:"},
    {"lblProcesses", "Picture4", 1200, 180, 555, 195, nullptr},
    {"Frame6", "tab1", 2640, 4080, 2415, 915, nullptr},
    {"Picture5", "Frame6", 180, 240, 2055, 555, nullptr},
    {"Label8", "Picture5", 120, 180, 1155, 195, "Máxima/carga:"},
    {"lblThreads", "Picture5", 1320, 180, 555, 195, nullptr},
    {"Frame7", "tab1", 5640, 4080, 1515, 915, nullptr},
    {"cmdRefresh", "Frame7", 240, 360, 1155, 375, "Atualizar"},
    // Tab 2.
    {"Frame1", "tab2", 165, 480, 7155, 1875, nullptr},
    {"Picture1", "Frame1", 120, 240, 4035, 1395, nullptr},
    {"Label1", "Picture1", 1560, 120, 1035, 195, "Total"},
    {"Label5", "Picture1", 2820, 120, 1035, 195, "Disponivél"},
    {"Label2", "Picture1", 120, 420, 1275, 195, "Memória ram"},
    {"Label3", "Picture1", -240, 720, 1635, 195, "Arquivo de pag...."},
    {"Label4", "Picture1", 0, 1020, 1395, 195, "Memória Virtual"}, // reaches left, for a wider face
    {"lblTotPhys", "Picture1", 1560, 420, 1035, 195, nullptr},
    {"lblTotalPageFile", "Picture1", 1560, 720, 1035, 195, nullptr},
    // The virtual row's boxes take the row beside its caption, for 15-digit figures.
    {"lblTotalVirtual", "Picture1", 1455, 1020, 1200, 195, nullptr},
    {"lblAvailPhys", "Picture1", 2820, 420, 1035, 195, nullptr},
    {"lblAvailPageFile", "Picture1", 2820, 720, 1035, 195, nullptr},
    {"lblAvailVirtual", "Picture1", 2745, 1020, 1185, 195, nullptr},
    {"Picture3", "Frame1", 4080, 240, 1035, 1395, nullptr},
    {"lblPercPhysical", "Picture3", 120, 420, 675, 195, nullptr},
    {"lblPercPage", "Picture3", 120, 720, 675, 195, nullptr},
    {"lblPercVirtual", "Picture3", 120, 1020, 675, 195, nullptr},
    {"Picture2", "Frame1", 5160, 240, 1875, 1395, nullptr},
    {"Label6", "Picture2", 0, 180, 1815, 195, "Veloc. de atualização"},
    {"Label20", "Picture2", 0, 780, 1815, 195, "veloc. dos gráficos"},
    {"Frame4", "tab2", 120, 2160, 855, 3015, nullptr},
    {"lblLoadMemory", "Frame4", 120, 240, 315, 255, nullptr},
    {"lblLoadCPU", "Frame4", 420, 240, 315, 255, nullptr},
    {"picBackMemory", "Frame4", 120, 480, 315, 2115, nullptr},
    {"picBackCPU", "Frame4", 420, 480, 315, 2115, nullptr},
    {"Frame5", "tab2", 960, 2160, 6375, 3015, nullptr},
    {"picBackRight", "Frame5", 180, 240, 5955, 2655, nullptr},
    {"picGraph", "picBackRight", 0, 0, 5895, 2595, nullptr},
};

} // namespace layout
