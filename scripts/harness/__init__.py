"""Shared helpers that run Breezel on a virtual desktop: the end-to-end tests, the demo of
scripts/run and the resource figures all use them."""
