# The recommendation sheet (31): a sticker for one cartridge with its barcode and bars,
# model, owner, resource, works done, the cycle done and its date, the recommendation and
# the worker who took it in. Places in twips.
Page rptRecom Width=11910 Height=16470 Orientation=1 Caption="Лист 1" Tag="1" ScaleMode=1
Defaults FontName="Liberation Sans" FontSize=8.25
Label lbReport(3) Left=60 Top=180 Width=1560 Height=330 Caption="СТИКЕР №" FontSize=12
Label lbReport(5) Left=1680 Top=0 Width=1530 Height=135 Caption="Штрих - код" Alignment=2 FontSize=6 Visible=False
Label lbReport(0) Left=1680 Top=120 Width=1530 Height=330 Caption="Штрих -код" FontSize=12 Alignment=2
Shape shBC(0) Left=4010 Top=120 Width=15 Height=15 Visible=False
Image imVK Left=3300 Top=120 Width=330 Height=330 Visible=False
Line Line1 X1=0 Y1=540 X2=6400 Y2=540
Label lbReport(4) Left=60 Top=675 Width=480 Height=315 Caption="Тип"
Label lbReport(6) Left=600 Top=600 Width=3825 Height=435 Caption="Тип картриджа" FontSize=9.75
Label lbReport(17) Left=4440 Top=675 Width=735 Height=315 Caption="Ресурс"
Label lbReport(14) Left=5220 Top=660 Width=600 Height=315 Caption=" "
Label lbReport(7) Left=60 Top=1080 Width=1125 Height=315 Caption="Владелец "
Label lbReport(8) Left=1260 Top=1050 Width=5000 Height=255 Caption="Владелец" FontSize=9.75
Line Line2(0) X1=0 Y1=1380 X2=6400 Y2=1380
Label lbReport(2) Left=60 Top=1440 Width=2600 Height=255 Caption="Всего отработано циклов"
Label lbReport(13) Left=2700 Top=1440 Width=900 Height=255 Caption=" " FontBold=True
Label lbReport(9) Left=60 Top=1740 Width=2600 Height=255 Caption="Тип отработанного цикла"
Label lbData1(0) Left=2700 Top=1740 Width=3600 Height=255 Caption=" " FontBold=True
Label lbReport(10) Left=60 Top=2040 Width=2600 Height=255 Caption="Дата"
Label lbData2(0) Left=2700 Top=2040 Width=3600 Height=255 Caption=" "
Line Line2(1) X1=0 Y1=2340 X2=6400 Y2=2340
Label lbReport(1) Left=60 Top=2400 Width=2600 Height=255 Caption="Рекомендация"
Label lbData3(0) Left=2700 Top=2400 Width=3600 Height=510 Caption=" " FontBold=True
Line Line2(2) X1=0 Y1=2950 X2=6400 Y2=2950
Label lbReport(11) Left=60 Top=3010 Width=2600 Height=255 Caption="Приемщик"
Label lbData4(0) Left=2700 Top=3010 Width=3600 Height=255 Caption=" "
Label lbReport(12) Left=60 Top=3310 Width=2600 Height=255 Caption="Примечание"
Label lbData5(0) Left=2700 Top=3310 Width=3600 Height=510 Caption=" "
Line Line2(3) X1=0 Y1=3860 X2=6400 Y2=3860
Frame fmFooter Left=0 Top=3920 Width=6400 Height=315
  Label lbFooterF(0) Left=60 Top=30 Width=4000 Height=255 Caption=" "
End
