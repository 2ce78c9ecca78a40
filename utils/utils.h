// utils: the plotter's utility library.
#pragma once
