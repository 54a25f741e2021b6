#pragma once

#define IDI_LARKSPAN 1
#define IDI_SETTINGS 100
#define IDI_EXIT 101
#define IDI_FOLDER 102
#define IDS_HOMEPAGE 200
#define IDI_UP 103
#define IDI_DOWN 104
#define IDI_LEFT 105
#define IDI_RIGHT 106
