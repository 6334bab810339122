# The works diagram (11): the period's works charted by month and specification class,
# with each class's largest and smallest month, average and total. Landscape; places in
# twips.
Page rptDgrm Width=16470 Height=11910 Orientation=2 Caption="Лист 1" Tag="1" ScaleMode=1
Defaults FontName="Liberation Sans" FontSize=9.75
Label lbReport(2) Left=3000 Top=360 Width=5400 Height=375 Caption="Диаграмма выполненных работ с " FontSize=14.25 FontBold=True Alignment=1
Label lbReport(3) Left=8460 Top=360 Width=1700 Height=375 Caption=" " FontSize=14.25 FontBold=True Alignment=2
Label lbReport(1) Left=10200 Top=360 Width=500 Height=375 Caption="по" FontSize=14.25 FontBold=True Alignment=2
Label lbReport(0) Left=10740 Top=360 Width=1700 Height=375 Caption=" " FontSize=14.25 FontBold=True Alignment=2
Label lbTytle(0) Left=2700 Top=1000 Width=1200 Height=300 Caption="Max" BorderStyle=1 Alignment=2 FontBold=True
Label lbTytle(1) Left=3885 Top=1000 Width=1500 Height=300 Caption="Дата" BorderStyle=1 Alignment=2 FontBold=True
Label lbTytle(2) Left=5370 Top=1000 Width=1200 Height=300 Caption="Min" BorderStyle=1 Alignment=2 FontBold=True
Label lbTytle(3) Left=6555 Top=1000 Width=1500 Height=300 Caption="Дата" BorderStyle=1 Alignment=2 FontBold=True
Label lbTytle(4) Left=8040 Top=1000 Width=1200 Height=300 Caption="Среднее" BorderStyle=1 Alignment=2 FontBold=True
Label lbTytle(5) Left=9225 Top=1000 Width=1200 Height=300 Caption="Всего" BorderStyle=1 Alignment=2 FontBold=True
Label lbType(0) Left=900 Top=1285 Width=1815 Height=300 Caption="Заправки" BorderStyle=1 BackStyle=1
Label lbType(1) Left=900 Top=1570 Width=1815 Height=300 Caption="Рециклинг" BorderStyle=1 BackStyle=1
Label lbType(2) Left=900 Top=1855 Width=1815 Height=300 Caption="Производство" BorderStyle=1 BackStyle=1
Label lbZapr(0) Left=2700 Top=1285 Width=1200 Height=300 Caption=" " BorderStyle=1 Alignment=2
Label lbZapr(1) Left=3885 Top=1285 Width=1500 Height=300 Caption=" " BorderStyle=1 Alignment=2
Label lbZapr(2) Left=5370 Top=1285 Width=1200 Height=300 Caption=" " BorderStyle=1 Alignment=2
Label lbZapr(3) Left=6555 Top=1285 Width=1500 Height=300 Caption=" " BorderStyle=1 Alignment=2
Label lbZapr(4) Left=8040 Top=1285 Width=1200 Height=300 Caption=" " BorderStyle=1 Alignment=2
Label lbZapr(5) Left=9225 Top=1285 Width=1200 Height=300 Caption=" " BorderStyle=1 Alignment=2
Label lbRec(0) Left=2700 Top=1570 Width=1200 Height=300 Caption=" " BorderStyle=1 Alignment=2
Label lbRec(1) Left=3885 Top=1570 Width=1500 Height=300 Caption=" " BorderStyle=1 Alignment=2
Label lbRec(2) Left=5370 Top=1570 Width=1200 Height=300 Caption=" " BorderStyle=1 Alignment=2
Label lbRec(3) Left=6555 Top=1570 Width=1500 Height=300 Caption=" " BorderStyle=1 Alignment=2
Label lbRec(4) Left=8040 Top=1570 Width=1200 Height=300 Caption=" " BorderStyle=1 Alignment=2
Label lbRec(5) Left=9225 Top=1570 Width=1200 Height=300 Caption=" " BorderStyle=1 Alignment=2
Label lbMan(0) Left=2700 Top=1855 Width=1200 Height=300 Caption=" " BorderStyle=1 Alignment=2
Label lbMan(1) Left=3885 Top=1855 Width=1500 Height=300 Caption=" " BorderStyle=1 Alignment=2
Label lbMan(2) Left=5370 Top=1855 Width=1200 Height=300 Caption=" " BorderStyle=1 Alignment=2
Label lbMan(3) Left=6555 Top=1855 Width=1500 Height=300 Caption=" " BorderStyle=1 Alignment=2
Label lbMan(4) Left=8040 Top=1855 Width=1200 Height=300 Caption=" " BorderStyle=1 Alignment=2
Label lbMan(5) Left=9225 Top=1855 Width=1200 Height=300 Caption=" " BorderStyle=1 Alignment=2
Label lbTotal(0) Left=8040 Top=2140 Width=1200 Height=300 Caption=" " BorderStyle=1 Alignment=2 FontBold=True
Label lbTotal(1) Left=9225 Top=2140 Width=1200 Height=300 Caption=" " BorderStyle=1 Alignment=2 FontBold=True
Shape fgrWork Left=700 Top=3600 Width=15800 Height=6500 Visible=False
Line lnDgr(0) X1=700 Y1=3600 X2=700 Y2=3600 Visible=False
Label lbDgr(0) Left=700 Top=3600 Width=300 Height=200 Caption="L" FontName="Arial" FontSize=7 Visible=False
Shape shDgr(0) Left=700 Top=3600 Width=195 Height=255 BorderStyle=1 BackStyle=1 FillStyle=0 FillColor=&HE1FFFF& Visible=False
Label lbYear(0) Left=700 Top=3600 Width=500 Height=250 Caption="2002" FontName="Arial" FontSize=8 Visible=False
Frame fmFooter Left=495 Top=11100 Width=15480 Height=555
  Label lbFooterF(0) Left=180 Top=180 Width=3435 Height=315 Caption=" "
  Label lbFooterF(1) Left=11835 Top=135 Width=3195 Height=315 Caption=" " Alignment=1
End
