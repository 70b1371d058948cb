// The garage's loading screen, as <content>/garage/loading_screen.json describes it: a
// shade over the whole screen at any aspect with the picture and the title of the
// level being loaded and a "Loading..." line. It is a modal layer, so nothing behind
// it can be tapped during the short wait before the race scene replaces the garage.
#pragma once
