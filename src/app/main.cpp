/*
 * Makes PlayerApp the wxWidgets application, with the program's entry point.
 */
#include "app/player_app.h"

wxIMPLEMENT_APP(quizora::PlayerApp);
