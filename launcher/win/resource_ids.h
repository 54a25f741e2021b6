#pragma once

#define IDI_LARKSPAN 1
#define IDI_SETTINGS 100
#define IDI_EXIT 101
#define IDI_FOLDER 102
#define IDS_HOMEPAGE 200
